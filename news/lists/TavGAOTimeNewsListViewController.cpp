/*
 * Fills a table with pages of the outside feed and opens an item when its row is tapped. Each
 * answer is added to gaoNewsList, rebuildRows then makes the models the cells show, and after that
 * the table is reloaded. The two arrays run in step: index n of newsListModelArray is the row of
 * item n of gaoNewsList, and selection relies on it. pageSeq links one request to the next and
 * moves on when an answer arrives.
 */
#include "news/lists/TavGAOTimeNewsListViewController.h"

#include "news/cells/TavGAOTimeListCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/TavGAONewsListItemModel.h"
#include "news/data/TavGAONewsListModel.h"
#include "news/data/TavGAOTimeRequestParam.h"
#include "news/lists/GAOFeedRows.h"
#include "news/lists/UQ_NewsTablevView.h"

APP_REGISTER_CLASS(TavGAOTimeNewsListViewController);

namespace ui = platform::ui;

void TavGAOTimeNewsListViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    setTitle(std::string("澄岳资讯"));
    listTableView()->registerClass<TavGAOTimeListCell>(kNewsCellTypeSelf);
    listTableView()->setFrame(view()->bounds());
    listTableView()->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The first load follows registerClass, because the rows it brings are dequeued under
    // kNewsCellTypeSelf.
    loadNewsListDataWithPageNumber(0);
}

void TavGAOTimeNewsListViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = TavGAOTimeRequestParam::create();
    // A refresh sends pageID 1 whatever pageSeq holds; the reset is for the load-more after it,
    // which would otherwise carry on from the old position.
    if (page == 0) pageSeq = 1;
    param->pageID = page > 0 ? pageSeq : 1;
    // The answer may arrive after the screen has been closed, so the callbacks hold it weakly and
    // do nothing once it is gone.
    std::weak_ptr<TavGAOTimeNewsListViewController> weak = sharedAs<TavGAOTimeNewsListViewController>();
    NUV_NewsListDataTool::getNewsListWithGetForGAOTime(
        param,
        [weak, page](const std::shared_ptr<TavGAONewsListModel>& answer) {
            auto self = weak.lock();
            if (!self) return;
            // A null answer is treated as an empty page.
            const auto items = answer ? answer->newsList : std::vector<std::shared_ptr<TavGAONewsListItemModel>>();
            // A refresh that brings nothing keeps the rows shown.
            if (page <= 0 && !items.empty()) self->gaoNewsList.clear();
            self->gaoNewsList.insert(self->gaoNewsList.end(), items.begin(), items.end());
            self->rebuildRows();
            self->reloadTableView();
            // Only an empty load-more reports the end of the feed; an empty refresh passes false.
            self->endRefreshAnimationWithNoMoreData(page > 0 && items.empty());
            // Once page 1 has answered, pageSeq goes from 1 to 2 and the next load-more sends
            // pageID 2. The failure callback leaves the number alone.
            ++self->pageSeq;
        },
        [weak](const std::optional<platform::Error>&) {
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

// Must run after every change to gaoNewsList: tableViewDidSelectRowAtIndexPath checks the row
// against gaoNewsList alone and then indexes both arrays. Items are dereferenced here, so the list
// must hold no null entry.
void TavGAOTimeNewsListViewController::rebuildRows() {
    newsListModelArray.clear();
    for (const auto& item : gaoNewsList)
        newsListModelArray.push_back(GAOFeedRows::convertGAOListModeToNUVListModelFrom(*item));
}

int64_t TavGAOTimeNewsListViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<ui::TableViewCell>
TavGAOTimeNewsListViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavGAOTimeListCell>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeSelf, indexPath));
    // A negative row becomes a huge size_t, so this one comparison rejects both ends of the range.
    if (cell && size_t(indexPath.row) < newsListModelArray.size())
        cell->setupWithModel(newsListModelArray[size_t(indexPath.row)]);
    return cell;
}

std::optional<double> TavGAOTimeNewsListViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                         const platform::IndexPath&) {
    return kRowHeight;
}

void TavGAOTimeNewsListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                        const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const size_t row = size_t(indexPath.row);
    if (indexPath.row < 0 || row >= gaoNewsList.size()) return;
    newsListModelArray[row]->isReaded = true;
    GAOFeedRows::openItem(navigationController(), *gaoNewsList[row], tableView, indexPath.row);
}
