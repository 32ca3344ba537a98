#include "home/NUV_HomeBottomNewsViewController.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "home/NUV_HomeHotFocusViewController.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NewsColumnPages.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(NUV_HomeBottomNewsViewController);

namespace {

constexpr const char* kFunType = "N1";
constexpr const char* kCellNum = "5";
constexpr const char* kTitleColour = "333333";
// The titles mix Chinese with digits and Latin letters: one regular face for both, where a light Latin face drew the
// digits paler than the characters around them.
constexpr const char* kFontName = "PingFangSC-Regular";

// The design's dark grey titles would vanish on the night skin's dark ground: there the skin's first text level.
platform::Color titleColour() {
    if (NUV_Skin::skinType() == 1)
        if (auto night = NUV_Skin::color("Gen_Label_Text_level1")) return *night;
    return NUV_HexToUIColor::nuv_colorWithHexString(kTitleColour);
}

void paint(ui::View& view, const char* skinKey) {
    if (auto colour = NUV_Skin::color(skinKey)) view.setBackgroundColor(*colour);
}

} // namespace

NUV_HomeBottomNewsViewController::NUV_HomeBottomNewsViewController() = default;
NUV_HomeBottomNewsViewController::~NUV_HomeBottomNewsViewController() = default;

double NUV_HomeBottomNewsViewController::contentHeight() const {
    return double(platform::text::integerValue(cellNum)) * kRowHeight + kHeaderHeight;
}

const std::shared_ptr<ui::TableView>& NUV_HomeBottomNewsViewController::newsListTabelView() {
    if (newsListTabelView_) return newsListTabelView_;
    auto table = ui::TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    if (newsListTabelView_) return newsListTabelView_;
    newsListTabelView_ = table;
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // A screen turned before it shows (or a host that sizes the block later) keeps the rows across its width.
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto self = sharedAs<NUV_HomeBottomNewsViewController>();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    table->registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    table->setScrollEnabled(false);
    table->setTableHeaderView(tableHeaderView());
    table->setTableFooterView(ui::View::create());
    return newsListTabelView_;
}

std::shared_ptr<ui::Control> NUV_HomeBottomNewsViewController::tableHeaderView() {
    const double width = view()->bounds().size.width;
    auto header = ui::Control::create(Rect(0, 0, width, kHeaderHeight));
    header->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    paint(*header, "HomeZiXun_Color_TitleBackground");

    auto content = ui::View::create(Rect(0, 1, width, 42));
    content->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    paint(*content, "HomeMenu_Color_Background");
    // The header takes the touch, whatever part of it is hit.
    content->setUserInteractionEnabled(false);
    header->addSubview(content);

    auto bar = ui::View::create(Rect(0, 0, 10, 42));
    bar->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithRed(248, 106, 102));
    content->addSubview(bar);

    auto icon = ui::ImageView::create(Rect(18, 10, 22, 22));
    icon->setImage(NUV_CustomSVGImage::nuv_imageNamed("home_redianjujiao", platform::Size(22, 20)));
    content->addSubview(icon);

    auto title = ui::Label::create(Rect(48, 10, 80, 20));
    title->setText(NUV_LocalizedText("home_ReDianJuJiao"));
    if (auto font = platform::Font::named(kFontName, 14)) title->setFont(*font);
    title->setTextColor(titleColour());
    content->addSubview(title);

    auto arrow = ui::ImageView::create(Rect(ui::Screen::main().bounds().size.width - 27, 11, 11, 21));
    arrow->setImage(NUV_CustomSVGImage::nuv_imageNamed("home_jiantou", platform::Size(11, 21)));
    arrow->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    content->addSubview(arrow);

    header->addTarget(sharedAs<NUV_HomeBottomNewsViewController>(),
                      &NUV_HomeBottomNewsViewController::onTableHeaderButtonClick, ui::ControlEventTouchUpInside);
    return header;
}

void NUV_HomeBottomNewsViewController::viewDidLoad() {
    NUV_NewsBaseViewController::viewDidLoad();
    funType = kFunType;
    view()->addSubview(newsListTabelView());
    newsListTabelView()->setScrollEnabled(false);
    cellNum = kCellNum;
    loadNewsListDataWithPageNumber(0);
}

void NUV_HomeBottomNewsViewController::viewDidAppear(bool animated) {
    NUV_NewsBaseViewController::viewDidAppear(animated);
    const bool fresh = lastReNewsDate && NUV_Manage::nuv_timeIntervalMinuteSinceDate(*lastReNewsDate) < kReloadMinutes;
    if (!dataArray.empty() && fresh) return;
    loadNewsListDataWithPageNumber(0);
}

void NUV_HomeBottomNewsViewController::refreshData() { loadNewsListDataWithPageNumber(0); }

// Every load asks for the newest rows, whatever the page.
void NUV_HomeBottomNewsViewController::loadNewsListDataWithPageNumber(int64_t) {
    lastReNewsDate = platform::Clock::now();
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = funType;
    param->req_count = cellNum;
    param->req_sinceId = "0";
    std::weak_ptr<NUV_HomeBottomNewsViewController> weak = sharedAs<NUV_HomeBottomNewsViewController>();
    NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(
        [weak](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self || !result || result->news.empty()) return;
            self->dataArray = result->news;
            self->bContainTopNews = false;
            self->rdNewsArr.clear();
            self->newsListTabelView()->reloadData();
        },
        [](const std::optional<platform::Error>&) {}, NUV_NewsListDataTool::getCachedDataWithParam(*param));
    getDataFromeNetWork(param);
}

void NUV_HomeBottomNewsViewController::getDataFromeNetWork(const std::shared_ptr<NUV_NewsListRequestParam>& param) {
    std::weak_ptr<NUV_HomeBottomNewsViewController> weak = sharedAs<NUV_HomeBottomNewsViewController>();
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            // An answer without rows keeps the rows shown.
            if (result && !result->news.empty()) {
                self->dataArray = result->news;
                self->bContainTopNews = false;
            }
            self->rdNewsArr.clear();
            self->newsListTabelView()->reloadData();
        },
        [](const std::optional<platform::Error>&) {});
}

int64_t NUV_HomeBottomNewsViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(dataArray.size());
}

std::shared_ptr<ui::TableViewCell>
NUV_HomeBottomNewsViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_NewsCellCommon>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeCommon, indexPath));
    if (!cell || indexPath.row < 0 || size_t(indexPath.row) >= dataArray.size()) return cell;
    auto& model = dataArray[size_t(indexPath.row)];
    // The block never shows a row as read.
    model->isReaded = false;
    cell->setupWithModel(model);
    cell->titleLabel()->setTextColor(titleColour());
    if (auto font = platform::Font::named(kFontName, 15)) cell->titleLabel()->setFont(*font);
    return cell;
}

std::optional<double> NUV_HomeBottomNewsViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                         const platform::IndexPath&) {
    return kRowHeight;
}

void NUV_HomeBottomNewsViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                        const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= dataArray.size()) return;
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = dataArray[size_t(indexPath.row)]->newsId;
    param->type = funType;
    param->funtionType = funType;
    jumpToDetailViewControllerWithParam(param);
}

void NUV_HomeBottomNewsViewController::jumpToDetailViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    news_columns::pushDetail(*this, param, 0);
}

void NUV_HomeBottomNewsViewController::jumpToTopicViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    news_columns::pushTopic(*this, param);
}

void NUV_HomeBottomNewsViewController::onTableHeaderButtonClick() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto focus = NUV_HomeHotFocusViewController::create();
    focus->setUpHomeNewsDifferectUIWithFunctionType(funType);
    focus->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(focus, true);
}
