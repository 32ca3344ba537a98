#include "news/lists/NUV_NewsCollectViewController.h"

#include "news/NewsDetailScreen.h"
#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellSelfChoice.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/JsonMapper.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <algorithm>

APP_REGISTER_CLASS(NUV_NewsCollectViewController);

namespace ui = platform::ui;

NUV_NewsCollectViewController::NUV_NewsCollectViewController() {
    // The list's code, which also gives the base's placeholder its collection texts.
    reqFunType = std::string("收藏");
}

void NUV_NewsCollectViewController::viewDidLoad() {
    auto& table = *listTableView();
    table.registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    table.registerClass<NUV_NewsCellSelfChoice>(kNewsCellTypeSelf);
    notShowNetworkSettingBar = true;
    NUV_NewsListBaseViewController::viewDidLoad();
    auto frame = table.frame();
    frame.size.height += kTableHeightAddition;
    table.setFrame(frame);
    view()->setBackgroundColor(platform::Color::whiteColor());
    ui::RefreshHeader::attach(table, nullptr);
    setTitle(reqFunType);
    if (auto footer = ui::RefreshFooter::of(table)) footer->setTitle("", ui::RefreshState::Idle);
}

void NUV_NewsCollectViewController::viewDidAppear(bool animated) {
    NUV_NewsListBaseViewController::viewDidAppear(animated);
    if (!needAutoRefresh) return;
    newsListModelArray.clear();
    loadNewsListDataWithPageNumber(0);
    needAutoRefresh = false;
}

void NUV_NewsCollectViewController::loadNewsListDataWithPageNumber(int64_t page) {
    const auto entries =
        NUV_NewsCollectionDataTool::getCollectedNewsListWithPage(std::max<int64_t>(page, 0), kPageNewsCount);
    if (page < 1) newsListModelArray.clear();
    for (const auto& entry : entries)
        if (auto model = platform::json::toModel<NUV_BaseNewsListModel>(entry)) newsListModelArray.push_back(model);
    reloadTableView();
    endRefreshAnimation();
}

std::string NUV_NewsCollectViewController::reuseIdForModel(const NUV_BaseNewsListModel& item) {
    return item.name.value_or("").empty() ? kNewsCellTypeCommon : kNewsCellTypeSelf;
}

int64_t NUV_NewsCollectViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<ui::TableViewCell>
NUV_NewsCollectViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                              const platform::IndexPath& indexPath) {
    const size_t row = size_t(indexPath.row);
    if (indexPath.row < 0 || row >= newsListModelArray.size()) return nullptr;
    const auto& item = newsListModelArray[row];
    auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
        tableView.dequeueReusableCellWithIdentifier(reuseIdForModel(*item), indexPath));
    if (cell) cell->setupWithModel(item);
    return cell;
}

std::optional<double>
NUV_NewsCollectViewController::tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                                                const platform::IndexPath& indexPath) {
    const size_t row = size_t(indexPath.row);
    if (indexPath.row < 0 || row >= newsListModelArray.size()) return 0.0;
    const auto& item = newsListModelArray[row];
    if (!item->name.value_or("").empty()) return kSelfChoiceRowHeight;
    if (!templateCell_)
        templateCell_ = NUV_NewsCellCommon::create(ui::TableViewCellStyle::Default, std::string(kNewsCellTypeCommon));
    auto common = std::static_pointer_cast<NUV_NewsCellCommon>(templateCell_);
    common->setupWithModel(item);
    return common->sizeThatFits(platform::Size(tableView.bounds().size.width, 0)).height;
}

void NUV_NewsCollectViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                     const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const size_t row = size_t(indexPath.row);
    if (indexPath.row < 0 || row >= newsListModelArray.size()) return;
    auto keep = shared_from_this();
    auto item = newsListModelArray[row];
    jumpToDetailViewControllerWithModel(*item);
    if (NUV_SupportFunManager::shareInstance()->bSupportNewsReaded) {
        item->isReaded = true;
        tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::None);
    }
}

void NUV_NewsCollectViewController::jumpToDetailViewControllerWithModel(const NUV_BaseNewsListModel& model) {
    std::weak_ptr<NUV_NewsCollectViewController> weak = sharedAs<NUV_NewsCollectViewController>();
    news_columns::pushCollectedDetail(*this, model, [weak](NewsDetailScreen& detail) {
        detail.setCollectCallBackBlock([weak] {
            if (auto self = weak.lock()) self->needAutoRefresh = true;
        });
    });
}
