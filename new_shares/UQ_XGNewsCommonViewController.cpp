#include "new_shares/UQ_XGNewsCommonViewController.h"

#include "f10/NUV_FSListRequestParam.h"
#include "f10/NUV_FSNewsMoreListViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/UQ_NewsSimpleCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "skin/NUV_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

APP_REGISTER_CLASS(UQ_XGNewsCommonViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {
std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }
} // namespace

void UQ_XGNewsCommonViewController::initWithFuntype(const std::string& funType,
                                                    const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
    NUV_NewsListBaseViewController::init();
    reqFunType = funType;
    stockInfo = info;
    reqSinceID_ = "0";
    startIndex_ = 0;
    bPullUpFooter_ = false;
}

void UQ_XGNewsCommonViewController::viewDidLoad() {
    listTableView()->registerClass<UQ_NewsSimpleCell>(kNewsCellTypeSimple);
    NUV_NewsListBaseViewController::viewDidLoad();
    ui::RefreshFooter::attach(*listTableView(), nullptr);
    notShowNetworkSettingBar = true;
    hiddenLoadingActivityIndicatorView();
    configTabelView();
    configNoDataView();
    UQ_Skin::setUq_backgroundColorCollector(*view(), colour("News_View_Background_Color"));
    isLoading = false;
}

void UQ_XGNewsCommonViewController::viewWillAppear(bool animated) {
    NUV_NewsListBaseViewController::viewWillAppear(animated);
    UQ_Skin::setUq_separatorColorCollector(*listTableView(), colour("News_Color_ListCellSeparator"));
}

void UQ_XGNewsCommonViewController::viewDidAppear(bool animated) {
    NUV_NewsListBaseViewController::viewDidAppear(animated);
    reloadTableView();
    callBackPassCommonHeight();
}

void UQ_XGNewsCommonViewController::configTabelView() {
    auto& table = *listTableView();
    table.setScrollEnabled(false);
    footView_ = ui::View::create(platform::Rect(0, 0, table.frame().size.width, scaled(40)));
    auto label = ui::Label::create(footView_->bounds());
    label->setText(kNoMoreText);
    label->setTextAlignment(platform::TextAlignment::Center);
    UQ_Skin::setUq_textColorCollector(*label, colour("HangQing_FontColor_ListTableListCode"));
    footView_->addSubview(label);
}

void UQ_XGNewsCommonViewController::configNoDataView() {
    const double w = view()->frame().size.width;
    noDataView_ = ui::View::create(platform::Rect(0, 0, w, scaled(250)));
    UQ_Skin::setUq_backgroundColorCollector(*noDataView_, colour("Base_Normal_Background_Color"));
    view()->addSubview(noDataView_);
    auto image = ui::ImageView::create(platform::Rect((w - scaled(130)) / 2, scaled(30), scaled(130), scaled(130)));
    UQ_Skin::setUq_imageCollector(
        *image, UQ_SkinCollector::skinCollectorWithCollectorKey("News_empty_content", UQ_SkinResolverTypeImage));
    noDataView_->addSubview(image);
    noDataLabel_ = ui::Label::create(platform::Rect(0, image->frame().maxY() + scaled(30), w, scaled(20)));
    const double size = NUV_Skin::FontSize("FontSize_7");
    noDataLabel_->setFont(platform::Font::named(NUV_Skin::FontName("FontName_Two").value_or(""), size)
                              .value_or(platform::Font::systemFont(size)));
    noDataLabel_->setTextAlignment(platform::TextAlignment::Center);
    UQ_Skin::setUq_textColorCollector(*noDataLabel_, colour("News_empty_content_color"));
    noDataLabel_->setText(kNoDataText);
    noDataView_->addSubview(noDataLabel_);
}

void UQ_XGNewsCommonViewController::getZiXunRequest(bool more) {
    if (more) {
        newtype_ = 1;
        if (!newsListModelArray.empty()) ++startIndex_;
    } else {
        newtype_ = 2;
        reqSinceID_ = "0";
        startIndex_ = 0;
    }
    loadNewsListData();
}

void UQ_XGNewsCommonViewController::merge(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items,
                                          bool firstPage) {
    if (firstPage)
        newsListModelArray = items;
    else
        newsListModelArray.insert(newsListModelArray.end(), items.begin(), items.end());
}

void UQ_XGNewsCommonViewController::loadNewsListData() {
    auto param = NUV_FSListRequestParam::create();
    param->req_funType = reqFunType;
    param->req_stockCode = stockInfo ? stockInfo->stockCode + stockInfo->marketCode : std::string();
    param->req_count = "20";
    const bool firstPage = startIndex_ == 0;
    if (firstPage) {
        reqSinceID_.clear();
        param->req_sinceId.reset();
    } else {
        reqSinceID_ = std::to_string(startIndex_);
        param->req_sinceId = reqSinceID_;
    }
    bShowNoMoreView_ = false;
    const auto cached = NUV_NewsListDataTool::getCachedDataWithParam(*param);
    if (!cached.empty()) merge(cached, firstPage);
    std::weak_ptr<UQ_XGNewsCommonViewController> weak = sharedAs<UQ_XGNewsCommonViewController>();
    NUV_NewsListDataTool::getNewsListFromNetWorkWithParam(
        param,
        [weak, cached, firstPage](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            const bool hadItems = result && !result->news.empty();
            if (hadItems)
                self->merge(result->news, firstPage);
            else if (!cached.empty())
                self->newsListModelArray = cached;
            if (!self->newsListModelArray.empty()) {
                self->bPullUpFooter_ = hadItems;
                self->bShowNoMoreView_ = !hadItems;
            } else {
                self->bPullUpFooter_ = false;
            }
            self->reloadTableView();
            self->callBackPassCommonHeight();
        },
        [weak, cached](const std::optional<platform::Error>&) {
            auto self = weak.lock();
            if (!self) return;
            self->newsListModelArray = cached;
            self->reloadTableView();
            self->callBackPassCommonHeight();
        });
}

void UQ_XGNewsCommonViewController::reloadTableView() {
    const bool hasItems = !newsListModelArray.empty();
    listTableView()->setHidden(!hasItems);
    if (hasItems) listTableView()->reloadData();
    if (noDataView_) noDataView_->setHidden(hasItems);
}

double UQ_XGNewsCommonViewController::contentHeight() {
    auto& table = *listTableView();
    table.layoutIfNeeded();
    return table.contentSize().height;
}

void UQ_XGNewsCommonViewController::callBackPassCommonHeight() {
    if (!heightBlock) return;
    double h = 0;
    if (!newsListModelArray.empty()) {
        auto& table = *listTableView();
        table.setTableFooterView(
            bShowNoMoreView_ ? footView_ : ui::View::create(platform::Rect(0, 0, table.frame().size.width, 0)));
        h = contentHeight();
        auto frame = table.frame();
        frame.size.height = h;
        table.setFrame(frame);
    } else {
        h = scaled(250) + scaled(30);
    }
    heightBlock(bPullUpFooter_, h);
}

double UQ_XGNewsCommonViewController::sizeToLabelHeightWithFont(const platform::Font& font, double width,
                                                                const std::string& text) {
    return platform::TextMeasurer::current()
        .boundingSize(text, font, {width, platform::TextLayoutOptions::kUnlimited})
        .height;
}

int64_t UQ_XGNewsCommonViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::optional<double> UQ_XGNewsCommonViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                      const platform::IndexPath& path) {
    const auto& item = newsListModelArray.at(size_t(path.row));
    const double width = ui::Screen::main().bounds().size.width - 20;
    const double h = sizeToLabelHeightWithFont(platform::Font::systemFont(15), width, item->title.value_or(""));
    return h >= 25 ? scaled(68) : scaled(58);
}

std::shared_ptr<ui::TableViewCell>
UQ_XGNewsCommonViewController::tableViewCellForRowAtIndexPath(ui::TableView& table, const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<UQ_NewsSimpleCell>(
        table.dequeueReusableCellWithIdentifier(kNewsCellTypeSimple, path));
    if (!cell) return nullptr;
    cell->balckGroundMode = false;
    cell->setupWithModel(newsListModelArray.at(size_t(path.row)));
    return cell;
}

void UQ_XGNewsCommonViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table,
                                                                     const platform::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    if (size_t(path.row) >= newsListModelArray.size()) return;
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = newsListModelArray[size_t(path.row)]->newsId;
    param->type = reqFunType;
    jumpToNewsDetailWithParam(param);
}

void UQ_XGNewsCommonViewController::jumpToNewsDetailWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    NUV_FSNewsMoreListViewController::pushNewsDetail(*this, param, 0);
}
