#include "news/lists/NUV_NewsListBaseViewController.h"

#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/NUV_StatusbarTips.h"

namespace {

std::shared_ptr<UQ_SkinCollector> colour(const char* key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeColor);
}

// The table of the collected news answers with its own texts.
constexpr const char* kCollectionFunType = "收藏";

} // namespace

NUV_NewsListBaseViewController::NUV_NewsListBaseViewController() = default;

NUV_NewsListBaseViewController::~NUV_NewsListBaseViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

const std::shared_ptr<UQ_NewsTablevView>& NUV_NewsListBaseViewController::listTableView() {
    if (listTableView_) return listTableView_;
    auto bounds = view()->bounds();
    // Loading the view on first access sets the screen up, which makes the table.
    if (listTableView_) return listTableView_;
    listTableView_ = UQ_NewsTablevView::create(platform::Rect(bounds.origin.x, bounds.origin.y, bounds.size.width,
                                                              bounds.size.height - kTableHeightReduction));
    auto self = std::static_pointer_cast<NUV_NewsListBaseViewController>(shared_from_this());
    listTableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    listTableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    listTableView_->setEmptyDataSetSource(std::static_pointer_cast<platform::ui::EmptyDataSetSource>(self));
    listTableView_->setEmptyDataSetDelegate(std::static_pointer_cast<platform::ui::EmptyDataSetDelegate>(self));
    listTableView_->setDecelerationRate(platform::ui::kScrollViewDecelerationRateNormal);
    platform::ui::RefreshHeader::attach(*listTableView_, NUV_PullRefresh::headerWithRefreshingTarget(
                                                             self, &NUV_NewsListBaseViewController::pullToRefresh));
    auto footer =
        NUV_PullRefresh::footerWithRefreshingAutoNormalTarget(self, &NUV_NewsListBaseViewController::pullToLoadMore);
    footer->setTitle("上拉加载更多内容", platform::ui::RefreshState::Idle);
    footer->setTitle("上拉加载更多内容", platform::ui::RefreshState::Pulling);
    footer->setTitle("正在加载更多内容", platform::ui::RefreshState::Refreshing);
    footer->setTitle("已加载全部数据", platform::ui::RefreshState::NoMoreData);
    // The footer keeps the shared pull-refresh grey, readable on the light and the night list grounds.
    footer->setAutomaticallyHidden(true);
    platform::ui::RefreshFooter::attach(*listTableView_, footer);
    // No separator lines under the last row.
    listTableView_->setTableFooterView(platform::ui::View::create());
    listTableView_->setSeparatorInset(platform::EdgeInsets{0, 15, 0, 15});
    return listTableView_;
}

void NUV_NewsListBaseViewController::viewDidLoad() {
    NUV_NewsBaseViewController::viewDidLoad();
    currentPageNumer = canReachNetwork() ? 0 : -1;
    view()->addSubview(listTableView());
    configNightModeTheme();
    addNightModeNotification();
    auto self = shared_from_this();
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<NUV_NewsListBaseViewController> weak = std::static_pointer_cast<NUV_NewsListBaseViewController>(self);
    for (const char* name : {kHomeGoTopNotification, kHomeLeaveTopNotification})
        center.addObserver(self, name, [weak](const platform::Notification& n) {
            if (auto list = weak.lock()) list->acceptMsg(n);
        });
}

void NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(int64_t) { showLoadingActivityIndicatorView(); }

std::optional<std::string> NUV_NewsListBaseViewController::sinceIdForPage(int64_t page) {
    if (page < 0) return std::nullopt;
    return std::to_string(page);
}

bool NUV_NewsListBaseViewController::hasCacheData() {
    return NUV_NewsListDataTool::getCountOfNewsWithFunctionType(reqFunType.value_or(""), 0) > 0;
}

void NUV_NewsListBaseViewController::reloadTableView() {
    listTableView()->reloadEmptyDataSet();
    listTableView()->reloadData();
}

void NUV_NewsListBaseViewController::startPullToRefreshAnimation() {
    if (auto header = platform::ui::RefreshHeader::of(*listTableView())) header->beginRefreshing();
}

void NUV_NewsListBaseViewController::endRefreshAnimationWithNoMoreData(bool noMoreData) {
    showNoNetworkPlacard();
    isLoading = false;
    hiddenLoadingActivityIndicatorView();
    reloadTableView();
    if (auto header = platform::ui::RefreshHeader::of(*listTableView())) header->endRefreshing();
    auto footer = platform::ui::RefreshFooter::of(*listTableView());
    if (!footer) return;
    if (noMoreData) {
        footer->endRefreshingWithNoMoreData();
    } else {
        footer->endRefreshing();
        footer->resetNoMoreData();
    }
}

void NUV_NewsListBaseViewController::pullToRefresh() {
    if (!canReachNetwork()) {
        endRefreshAnimation();
        currentPageNumer = -1;
    } else {
        currentPageNumer = 0;
    }
    loadNewsListDataWithPageNumber(currentPageNumer);
}

void NUV_NewsListBaseViewController::pullToLoadMore() { loadNewsListDataWithPageNumber(++currentPageNumer); }

void NUV_NewsListBaseViewController::configNightModeTheme() {
    UQ_Skin::setUq_backgroundColorCollector(*listTableView(), colour("HangQing_background_color"));
    UQ_Skin::setUq_backgroundColorCollector(*view(), colour("HangQing_background_color"));
    UQ_Skin::setUq_separatorColorCollector(*listTableView(), colour("News_List_SeparatorLine_Color"));
    listTableView()->reloadData();
}

void NUV_NewsListBaseViewController::addNightModeNotification() {
    NUV_NewsNightThemeManager::saveNightModeState(NUV_Skin::skinType() == 1);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Posted before this list listens: the lists already set up take their colours again.
    center.post(NUV_NewsNightThemeManager::kNightModeStateSwitchNotification);
    std::weak_ptr<NUV_NewsListBaseViewController> weak =
        std::static_pointer_cast<NUV_NewsListBaseViewController>(shared_from_this());
    center.addObserver(shared_from_this(), NUV_NewsNightThemeManager::kNightModeStateSwitchNotification,
                       [weak](const platform::Notification&) {
                           if (auto list = weak.lock()) list->configNightModeTheme();
                       });
}

void NUV_NewsListBaseViewController::acceptMsg(const platform::Notification& notification) {
    if (notification.name == kHomeGoTopNotification) {
        const auto* info = notification.userInfo.dictionaryPtr();
        if (!info) return;
        auto it = info->find("canScroll");
        if (it != info->end() && it->second.stringPtr() && *it->second.stringPtr() == "1") canScroll = true;
    } else if (notification.name == kHomeLeaveTopNotification) {
        canScroll = false;
    }
}

void NUV_NewsListBaseViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
    if (scrollView.contentOffset().y < 0)
        platform::NotificationCenter::defaultCenter().post(kHomeLeaveTopNotification, nullptr,
                                                           platform::Value::dictionary({{"canScroll", "1"}}));
}

void NUV_NewsListBaseViewController::showStatusBarTip(const std::string& text) {
    if (currentPageNumer != 0 || !canReachNetwork()) return;
    NUV_StatusbarTips::shareInstance()->showTips(text, 1);
}

int64_t NUV_NewsListBaseViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) { return 0; }

std::shared_ptr<platform::ui::TableViewCell>
NUV_NewsListBaseViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView&, const platform::IndexPath&) {
    return nullptr;
}

std::optional<double> NUV_NewsListBaseViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                                       const platform::IndexPath&) {
    return 0;
}

void NUV_NewsListBaseViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

std::shared_ptr<platform::Image> NUV_NewsListBaseViewController::placeHolderImage() {
    bool empty = canReachNetwork() ? !haveMemoryData() : !hasCacheData();
    if (!empty) return nullptr;
    return UQ_SkinCollector::skinCollectorWithCollectorKey("News_empty_content", UQ_SkinResolverTypeImage)->uq_image();
}

std::optional<platform::AttributedString> NUV_NewsListBaseViewController::placeHolderString() {
    bool collection = reqFunType == kCollectionFunType;
    std::string text;
    if (canReachNetwork()) {
        if (haveMemoryData()) return std::nullopt;
        text = collection ? "您暂无收藏记录" : "暂无资讯内容哦~";
    } else {
        if (hasCacheData()) return std::nullopt;
        text = collection ? "您暂无收藏资讯" : "网络不给力 \n 请重新设置网络";
    }
    platform::TextAttributes attributes;
    attributes.font = platform::Font::boldSystemFont(17);
    attributes.foregroundColor = colour("News_empty_content_color")->uq_color();
    return platform::AttributedString(text, attributes);
}

std::shared_ptr<platform::Image> NUV_NewsListBaseViewController::imageForEmptyDataSet(platform::ui::ScrollView&) {
    return isLoading ? nullptr : placeHolderImage();
}

std::optional<platform::AttributedString>
NUV_NewsListBaseViewController::titleForEmptyDataSet(platform::ui::ScrollView&) {
    return isLoading ? std::nullopt : placeHolderString();
}

void NUV_NewsListBaseViewController::emptyDataSetDidTapView(platform::ui::ScrollView&, platform::ui::View&) {
    listTableView()->reloadEmptyDataSet();
}
