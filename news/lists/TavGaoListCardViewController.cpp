/*
 * Shows a short, unpaged table of feed items and opens the one tapped. Each appearance sends one
 * request for the first page; its answer replaces newsListModelArray and reloads the table, so
 * nothing accumulates between requests. The array keeps the feed items themselves: a cell converts
 * its item when it is shown, while a tap hands the unconverted item to GAOFeedRows::openItem. The
 * table is the controller's own view, made in loadView, and the other methods depend on that
 * having run.
 */
#include "news/lists/TavGaoListCardViewController.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "news/cells/TavGAOTimeListCell.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/TavGAONewsListItemModel.h"
#include "news/data/TavGAONewsListModel.h"
#include "news/data/TavGAOTimeRequestParam.h"
#include "news/lists/GAOFeedRows.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"

APP_REGISTER_CLASS(TavGaoListCardViewController);

namespace ui = platform::ui;

namespace {
// Three rows fill the card's 280 points.
constexpr double kRowHeight = 93;
} // namespace

// Loading the view first means a caller gets the real table even before the card has been shown;
// without it tableView_ would still be null.
const std::shared_ptr<ui::TableView>& TavGaoListCardViewController::tableView() {
    loadViewIfNeeded();
    return tableView_;
}

// The table becomes the root view itself, with no container around it, so whoever sizes the card's
// view sizes the table.
void TavGaoListCardViewController::loadView() {
    tableView_ = ui::TableView::create(platform::Rect(), ui::TableViewStyle::Plain);
    tableView_->setDataSource(sharedAs<TavGaoListCardViewController>());
    tableView_->setDelegate(sharedAs<TavGaoListCardViewController>());
    setView(tableView_);
}

void TavGaoListCardViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    tableView_->registerClass<TavGAOTimeListCell>(kNewsCellTypeSelf);
}

// The back button is added only when the card sits in a navigation stack and is not its first
// controller. The check for an existing left item keeps later appearances from building the button
// again.
void TavGaoListCardViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Pushed on its own the card goes back with the app's arrow, not the bar's default titled one.
    if (auto navigation = navigationController(); navigation && !navigation->viewControllers().empty() &&
                                                  navigation->viewControllers().front().get() != this &&
                                                  !navigationItem()->leftBarButtonItem()) {
        // The stack holds this controller, which holds the button; a strong pointer in the handler
        // would close that circle and keep them all alive.
        std::weak_ptr<ui::NavigationController> weak = navigation;
        navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithImage(
            platform::Image::named("navigationBack"), ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
                if (auto back = weak.lock()) back->popViewControllerAnimated(true);
            }));
    }
    requestGaoTimeNewsListWithTopCount(kCardRows);
}

// Asks for page 1 with count items a page. The view must be loaded before the answer comes, since
// the callback uses tableView_ directly rather than through tableView().
void TavGaoListCardViewController::requestGaoTimeNewsListWithTopCount(uint32_t count) {
    auto param = TavGAOTimeRequestParam::create();
    param->pageID = 1;
    param->pageCount = count;
    std::weak_ptr<TavGaoListCardViewController> weak = sharedAs<TavGaoListCardViewController>();
    NUV_NewsListDataTool::getNewsListWithGetForGAOTime(
        param,
        [weak](const std::shared_ptr<TavGAONewsListModel>& answer) {
            auto self = weak.lock();
            if (!self) return;
            // The rows are cleared before the answer is looked at, so a null or empty answer
            // empties the card. With no failure callback passed, a failed request never gets here.
            self->newsListModelArray.clear();
            if (answer) self->newsListModelArray = answer->newsList;
            self->tableView_->reloadData();
        },
        nullptr);
}

int64_t TavGaoListCardViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<ui::TableViewCell>
TavGaoListCardViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                             const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavGAOTimeListCell>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeSelf, indexPath));
    if (cell && size_t(indexPath.row) < newsListModelArray.size())
        cell->setupWithModel(
            GAOFeedRows::convertGAOListModeToNUVListModelFrom(*newsListModelArray[size_t(indexPath.row)]));
    return cell;
}

std::optional<double> TavGaoListCardViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                     const platform::IndexPath&) {
    // Three rows of 93 come to 279 points, one less than the card's height.
    return kRowHeight;
}

void TavGaoListCardViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                    const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The range check comes before the event is logged, so a tap on a row that no longer exists is
    // not counted.
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    UQ_BaiduManager::setBaiduEventWithLogString("home012", "澄岳资讯");
    GAOFeedRows::openItem(navigationController(), *newsListModelArray[size_t(indexPath.row)], tableView, indexPath.row);
}
