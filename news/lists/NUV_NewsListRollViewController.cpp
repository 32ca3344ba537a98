/*
 * Shows news as a timeline whose rows fold and unfold in place instead of opening another screen.
 * A row's position decides its cell kind, and its height is measured by filling a cell with the
 * item, so both depend on the current newsListModelArray. The fold and read states live in the
 * items, which lets them outlast the reuse of cells. Loading follows the usual path: stored rows
 * for page 0, then the service's page through news_columns::takePage. A tap changes the item
 * first, then reloads the row from it.
 */
#include "news/lists/NUV_NewsListRollViewController.h"

#include "news/cells/NUV_NewsCellRoll.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

APP_REGISTER_CLASS(NUV_NewsListRollViewController);

NUV_NewsListRollViewController::NUV_NewsListRollViewController() = default;
NUV_NewsListRollViewController::~NUV_NewsListRollViewController() = default;

void NUV_NewsListRollViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    auto& table = *listTableView();
    UQ_Skin::setUq_backgroundColorCollector(table, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                       "HangQing_BackColor_ListTableCell", UQ_SkinResolverTypeColor));
    // These three identifiers are the ones identifierForRow can return; cells and height measuring
    // both rely on them being registered.
    table.registerClass<UQ_NewsCellRollFirstCell>(kFirstCellIdentifier);
    table.registerClass<NUV_NewsCellRoll>(kRollCellIdentifier);
    table.registerClass<UQ_NewsCellRollLastCell>(kLastCellIdentifier);
    table.setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    table.setEstimatedRowHeight(0);
}

// A column inside the news tab: the base's navigation-bar set-up is the tab's, not this screen's.
void NUV_NewsListRollViewController::viewWillAppear(bool) {
    // An empty list is the sole condition here; unlike the common columns, this one does not wait
    // for isNewsSourceGet.
    if (newsListModelArray.empty()) loadNewsListDataWithPageNumber(0);
}

void NUV_NewsListRollViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = reqFunType;
    param->req_sinceId = sinceIdForPage(page);
    if (page == 0) news_columns::showStoredFirstPage(*this, *param);
    std::weak_ptr<NUV_NewsListRollViewController> weak = sharedAs<NUV_NewsListRollViewController>();
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            if (auto self = weak.lock())
                news_columns::takePage(*self, page, result ? result->news : news_columns::Items());
        },
        [weak](const std::optional<platform::Error>&) {
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

// Gives null for a row outside the array instead of failing: with 3 items, rows 0 to 2 give an
// item, while -1 and 3 give null.
std::shared_ptr<NUV_BaseNewsListModel>
NUV_NewsListRollViewController::modelWithIndexPath(const platform::IndexPath& indexPath) const {
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return nullptr;
    return newsListModelArray[size_t(indexPath.row)];
}

// An empty update pair makes the table ask for the row heights again without reloading the cells.
// It covers the whole table, so the cell passed in is not needed.
void NUV_NewsListRollViewController::updateCellHeight(NUV_BaseNewsListCell&) {
    listTableView()->beginUpdates();
    listTableView()->endUpdates();
}

// With 4 items, row 0 is the first kind, rows 1 and 2 the middle kind and row 3 the last. Row 0 is
// tested before the end, so a single item gets the first kind. When more items are appended, the
// old last row becomes a middle one and must be reloaded to change its cell.
const char* NUV_NewsListRollViewController::identifierForRow(int64_t row) const {
    if (row == 0) return kFirstCellIdentifier;
    if (row == int64_t(newsListModelArray.size()) - 1) return kLastCellIdentifier;
    return kRollCellIdentifier;
}

int64_t NUV_NewsListRollViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_NewsListRollViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                               const platform::IndexPath& indexPath) {
    // The three kinds are handled through their common type, NewsTimelineCell; a cell of another
    // type ends up as null.
    auto cell = std::dynamic_pointer_cast<NewsTimelineCell>(
        tableView.dequeueReusableCellWithIdentifier(identifierForRow(indexPath.row), indexPath));
    if (!cell) return cell;
    // Only the rows between the first and the last re-measure the list as they fold.
    if (std::string(identifierForRow(indexPath.row)) == kRollCellIdentifier)
        cell->cellRollDelegate = sharedAs<NUV_NewsListRollViewController>();
    cell->setupWithModel(modelWithIndexPath(indexPath));
    return cell;
}

std::optional<double>
NUV_NewsListRollViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                 const platform::IndexPath& indexPath) {
    auto item = modelWithIndexPath(indexPath);
    // Measuring uses the same identifier and the same set-up as the displayed cell. If the two
    // drift apart, the measured height no longer fits the content.
    return tableView.heightForCellWithIdentifier(identifierForRow(indexPath.row), indexPath,
                                                 [item](platform::ui::TableViewCell& cell) {
                                                     if (auto row = dynamic_cast<NewsTimelineCell*>(&cell))
                                                         row->setupWithModel(item);
                                                 });
}

void NUV_NewsListRollViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto item = modelWithIndexPath(indexPath);
    if (!item) return;
    // Read once, so that the item's flag and the stored mark below follow the same answer within
    // one tap.
    const bool marksRead = NUV_SupportFunManager::shareInstance()->bSupportNewsReaded;
    if (marksRead) item->isReaded = true;
    // The flip must come before the reload, which fills the cell and measures its height from the
    // item. A folded item goes to true on the first tap and back to false on the second.
    item->isUnfold = !item->isUnfold;
    tableView.reloadRowsAtIndexPaths({indexPath}, platform::ui::TableViewRowAnimation::Fade);
    if (marksRead) NUV_NewsListDataTool::markNewsToReadWithNewsID(item->newsId.value_or(""), reqFunType.value_or(""));
    // The cell is looked up after the reload because the reload may have put a different one in
    // place; if there is none for the row, the call is skipped.
    if (auto cell = std::dynamic_pointer_cast<NewsTimelineCell>(tableView.cellForRowAtIndexPath(indexPath)))
        cell->onfoldButtonClick();
}
