#include "f10/NUV_FSNewsCommonViewController.h"

#include "f10/NUV_FSListRequestParam.h"
#include "f10/NUV_FSNewsMoreListViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "news/cells/UQ_FSNewsCellCommon.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>

APP_REGISTER_CLASS(NUV_FSNewsCommonViewController);

namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }

} // namespace

NUV_FSNewsCommonViewController::NUV_FSNewsCommonViewController() = default;
NUV_FSNewsCommonViewController::~NUV_FSNewsCommonViewController() = default;

void NUV_FSNewsCommonViewController::initWithFuntype(const std::string& funType,
                                                     const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
    reqFunType = funType;
    stockInfo = info;
}

std::shared_ptr<NUV_FSListRequestParam> NUV_FSNewsCommonViewController::requestParam(const std::string& funType,
                                                                                     const NUV_FSNewsStockInfo* info) {
    auto param = NUV_FSListRequestParam::create();
    param->req_funType = funType;
    param->req_count = "10";
    if (info) param->req_stockCode = info->stockType == "32" ? info->stockCode : info->stockCode + info->marketCode;
    param->req_sinceId = "0";
    return param;
}

void NUV_FSNewsCommonViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    listTableView()->registerClass<UQ_FSNewsCellCommon>(kNewsCellTypeCommon);
    loadNewsListDataWithPageNumber(0);
    notShowNetworkSettingBar = true;
    configTabelView();
    isLoading = false;
    UQ_Skin::setUq_backgroundColorCollector(*view(), colour("FSNews_BackColor_ListViewBack"));
    listTableView()->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
}

void NUV_FSNewsCommonViewController::configTabelView() {
    auto& table = *listTableView();
    UQ_Skin::setUq_separatorColorCollector(table, colour("HangQing_All_Line_Color"));
    table.setScrollEnabled(false);
    // The block sizes the tab to its rows: nothing to pull.
    ui::RefreshHeader::attach(table, nullptr);
    ui::RefreshFooter::attach(table, nullptr);
}

void NUV_FSNewsCommonViewController::createView(const platform::Rect& frame) {
    NUV_NewsListBaseViewController::createView(frame);
    if (moreBtn_) UQ_Skin::setUq_backgroundColorCollector(*moreBtn_, colour("News_View_Background_Color"));
    if (!bFirstCreateView_) listTableView()->reloadData();
}

NUV_NewsListDataTool::Items
NUV_FSNewsCommonViewController::showStoredItems(const std::shared_ptr<NUV_NewsListBaseViewController>& list,
                                                const NUV_NewsListRequestParam& param) {
    auto cached = NUV_NewsListDataTool::getCachedDataWithParam(param);
    if (!cached.empty())
        NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(
            [list](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
                if (!result || result->news.empty()) return;
                list->newsListModelArray = result->news;
                list->reloadTableView();
            },
            nullptr, cached);
    return cached;
}

void NUV_FSNewsCommonViewController::loadNewsListDataWithPageNumber(int64_t) {
    auto param = requestParam(reqFunType.value_or(""), stockInfo.get());
    const auto cached = showStoredItems(sharedAs<NUV_NewsListBaseViewController>(), *param);
    std::weak_ptr<NUV_FSNewsCommonViewController> weak = sharedAs<NUV_FSNewsCommonViewController>();
    NUV_NewsListDataTool::getNewsListFromNetWorkWithParam(
        param,
        [weak, cached](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            self->newsListModelArray = result && !result->news.empty() ? result->news : cached;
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

double NUV_FSNewsCommonViewController::contentHeight() {
    auto& table = *listTableView();
    const double footer = table.tableFooterView() ? table.tableFooterView()->frame().size.height : 0;
    return table.contentSize().height + footer;
}

void NUV_FSNewsCommonViewController::callBackPassCommonHeight() {
    if (!heightBlock) return;
    const double h = std::max(contentHeight() + 20, kMinimumHeight);
    for (auto v : {view(), std::static_pointer_cast<ui::View>(listTableView())}) {
        auto frame = v->frame();
        frame.size.height = h;
        v->setFrame(frame);
    }
    heightBlock(h);
}

const std::shared_ptr<ui::View>& NUV_FSNewsCommonViewController::footView() {
    if (footView_) return footView_;
    const double width = listTableView()->frame().size.width;
    footView_ = ui::View::create(platform::Rect(0, 0, width, kFooterViewHeight));
    moreBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    moreBtn_->setFrame(footView_->bounds());
    moreBtn_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    moreBtn_->setTitle("点击显示更多", ui::ControlStateNormal);
    moreBtn_->titleLabel()->setFont(platform::Font::named("PingFangSC-Regular", design_scale::scaled(12))
                                        .value_or(platform::Font::systemFont(design_scale::scaled(12))));
    UQ_Skin::uq_setTitleColorCollector(*moreBtn_, colour("FSKLine_FontColor_ZiDuanTitle"), ui::ControlStateNormal);
    UQ_Skin::setUq_backgroundColorCollector(*moreBtn_, colour("News_View_Background_Color"));
    moreBtn_->addTarget(sharedAs<NUV_FSNewsCommonViewController>(),
                        &NUV_FSNewsCommonViewController::onMoreNewsButtonClick, ui::ControlEventTouchUpInside);
    footView_->addSubview(moreBtn_);
    return footView_;
}

void NUV_FSNewsCommonViewController::onMoreNewsButtonClick() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto more = NUV_FSNewsMoreListViewController::create();
    more->setUpFSListDifferectUIWithFunctionType(reqFunType.value_or(""), stockInfo);
    more->isHideSource = isHideSource;
    navigation->pushViewController(more, true);
}

int64_t NUV_FSNewsCommonViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return std::min<int64_t>(int64_t(newsListModelArray.size()), kMaximumRows);
}

std::optional<double> NUV_FSNewsCommonViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                       const platform::IndexPath&) {
    return kRowHeight;
}

std::optional<double> NUV_FSNewsCommonViewController::tableViewHeightForFooterInSection(ui::TableView&, int64_t) {
    return newsListModelArray.empty() ? 0 : kFooterHeight;
}

std::shared_ptr<ui::View> NUV_FSNewsCommonViewController::tableViewViewForFooterInSection(ui::TableView& tableView,
                                                                                          int64_t) {
    if (newsListModelArray.empty()) return nullptr;
    if (int64_t(newsListModelArray.size()) >= kMaximumRows) return footView();
    auto blank = ui::View::create(platform::Rect(0, 0, tableView.frame().size.width, kFooterViewHeight));
    UQ_Skin::setUq_backgroundColorCollector(*blank, colour("News_View_Background_Color"));
    return blank;
}

std::shared_ptr<ui::TableViewCell>
NUV_FSNewsCommonViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                               const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<UQ_FSNewsCellCommon>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeCommon, indexPath));
    if (!cell) return nullptr;
    cell->sourceIsHide(isHideSource);
    cell->setTimeLabColor(UQ_SkinCollector::currentColor("News_FS_Time_Text_Color"));
    cell->setupWithModel(newsListModelArray[size_t(indexPath.row)]);
    return cell;
}

void NUV_FSNewsCommonViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    auto item = newsListModelArray[size_t(indexPath.row)];
    auto param = NUV_NewsDetailRequestParam::create();
    param->type = reqFunType;
    param->newsID = item->newsId;
    NUV_FSNewsMoreListViewController::pushNewsDetail(*this, param, std::nullopt);
    NUV_FSNewsMoreListViewController::markRead(tableView, indexPath, *item, item->funType.value_or(""));
}
