/*
 * Finds the on-screen view behind a tab, bar item, back control, row or item and taps its centre
 * through the drivers of Input.h. The tapping functions run the update cycle first, so that
 * pending layout is done before views are looked up, then require the view to be shown, and report
 * false when a step fails. Pull-to-refresh is turned into a scroll view drag, while app state and
 * device rotation go straight to their shared objects.
 */
#include "platform/ui/testing/ScreenInput.h"

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

namespace platform::ui::drive {

namespace {
// Walks up the superviews, since a hidden ancestor hides the view too. A null view skips the loop
// and gives false, as does a view outside a window.
bool shown(const std::shared_ptr<View>& view) {
    for (auto v = view; v; v = v->superview())
        if (v->hidden()) return false;
    return view && view->window();
}

// Depth-first search that overwrites `found` on the way down, so a navigation controller nested
// inside another wins, and among sibling children the last match stays. Only the top screen of a
// stack and the selected tab are entered. viewIfLoaded is asked so that searching does not itself
// load a screen's view.
void findVisibleNavigation(const std::shared_ptr<ViewController>& controller,
                           std::shared_ptr<NavigationController>& found) {
    if (!controller || !shown(controller->viewIfLoaded())) return;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(controller)) {
        found = nav;
        findVisibleNavigation(nav->topViewController(), found);
    } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(controller)) {
        findVisibleNavigation(tabs->selectedViewController(), found);
    } else {
        for (auto& child : controller->childViewControllers()) findVisibleNavigation(child, found);
    }
}
} // namespace

bool tapTab(const TabBarController& tabs, int64_t index) {
    UpdateCycle::run();
    auto& items = tabs.tabBar()->items();
    // The range check comes before the cast to size_t, where a negative index would turn into a
    // huge one.
    if (index < 0 || index >= static_cast<int64_t>(items.size())) return false;
    auto button = tabs.tabBar()->buttonForItem(*items[static_cast<size_t>(index)]);
    return button && shown(button) && tap(*button);
}

// An item without a host, or with a host of another kind, leaves `view` null and the result false.
bool tapBarButtonItem(const BarButtonItem& item) {
    UpdateCycle::run();
    std::shared_ptr<View> view;
    if (auto bar = std::dynamic_pointer_cast<NavigationBar>(item.host()))
        view = bar->viewForItem(item);
    else if (auto toolbar = std::dynamic_pointer_cast<Toolbar>(item.host()))
        view = toolbar->viewForItem(item);
    return view && shown(view) && tap(*view);
}

std::shared_ptr<NavigationController> visibleNavigationController(const std::shared_ptr<Window>& window) {
    if (!window || !window->rootViewController()) return nullptr;
    std::shared_ptr<ViewController> top = window->rootViewController();
    while (auto presented = top->presentedViewController()) {
        // A controller that reports itself as presented would keep this loop running for ever.
        if (presented == top) break;
        top = presented;
    }
    std::shared_ptr<NavigationController> found;
    findVisibleNavigation(top, found);
    return found;
}

bool goBack(const std::shared_ptr<Window>& window) {
    UpdateCycle::run();
    auto nav = visibleNavigationController(window);
    if (!nav) return false;
    auto bar = nav->navigationBar();
    auto item = bar->topItem();
    if (item && item->leftBarButtonItem())
        if (auto view = bar->viewForItem(*item->leftBarButtonItem()); view && shown(view)) return tap(*view);
    // Reached when there is no left item or its view is not shown. A left item that is shown
    // decides the result alone, even if its tap fails.
    auto back = bar->backButton();
    return back && shown(back) && tap(*back);
}

bool tapRow(TableView& table, const IndexPath& indexPath) {
    UpdateCycle::run();
    if (indexPath.section < 0 || indexPath.section >= table.numberOfSections() || indexPath.row < 0 ||
        indexPath.row >= table.numberOfRowsInSection(indexPath.section))
        return false;
    // Scrolling without animation puts the row in place at once, and the layout pass after it lets
    // the table create the cell. Asking for the cell earlier could give null for a row that was
    // off screen.
    table.scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(indexPath);
    return cell && shown(cell) && tap(*cell);
}

bool tapItem(CollectionView& collectionView, const IndexPath& indexPath) {
    UpdateCycle::run();
    if (indexPath.section < 0 || indexPath.section >= collectionView.numberOfSections() || indexPath.item() < 0 ||
        indexPath.item() >= collectionView.numberOfItemsInSection(indexPath.section))
        return false;
    // Same order as in tapRow: scroll, lay out, then ask for the cell.
    collectionView.scrollToItemAtIndexPath(indexPath, CollectionViewScrollPositionNone, false);
    collectionView.layoutIfNeeded();
    auto cell = collectionView.cellForItemAtIndexPath(indexPath);
    return cell && shown(cell) && tap(*cell);
}

bool pullToRefresh(const ScrollView& scrollView, double distance) {
    UpdateCycle::run();
    // A negative change of the content offset moves the finger down: 150 gives a delta of (0,
    // -150), hence a downward stroke. Without deceleration the finger rests before it lifts.
    return dragScrollView(scrollView, {0, -distance}, false);
}

void sendAppToBackground() { Application::shared()->enterBackground(); }

void bringAppToForeground() { Application::shared()->enterForeground(); }

void turnDevice(Orientation orientation) { InterfaceRotation::shared()->deviceDidTurn(orientation); }

} // namespace platform::ui::drive
