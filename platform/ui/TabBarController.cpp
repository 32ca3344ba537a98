/*
 * Runs a set of child controllers as tabs and keeps the bar's items and selection in step with
 * them. A tap goes from the bar to the adapter and on to selectByUser, which consults the
 * delegate; selection in code skips that step, and both end in select. There the selection is
 * recorded first, then the bar, the views and the appearance callbacks follow. Selecting works
 * before the view is loaded, because the methods that place views return early until then and
 * loadView catches up.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform::ui {

// Turns the bar's item-based questions into tab indexes. The controller owns the adapter, so the
// link back is weak to avoid a cycle.
struct TabBarController::BarAdapter : TabBarDelegate {
    std::weak_ptr<TabBarController> owner;

    int64_t indexOf(TabBar& bar, TabBarItem& item) {
        auto& items = bar.items();
        // Items are matched by address. syncBarItems fills the bar in tab order, so a position in
        // the bar is also the tab's index.
        auto it = std::find_if(items.begin(), items.end(), [&](auto& i) { return i.get() == &item; });
        return it == items.end() ? -1 : it - items.begin();
    }
    bool tabBarShouldSelectItem(TabBar& bar, TabBarItem& item) override {
        auto tabs = owner.lock();
        int64_t index = indexOf(bar, item);
        if (!tabs || index < 0) return false;
        // The controller selects (asking its delegate) and keeps the bar in step itself.
        tabs->selectByUser(index);
        // Answering true would let the bar select the tapped item even after the controller's
        // delegate had refused it.
        return false;
    }
};

TabBarController::TabBarController() = default;
TabBarController::~TabBarController() = default;

const std::shared_ptr<TabBar>& TabBarController::tabBar() const {
    // Made on first use rather than in the constructor, where shared_from_this is not yet usable.
    // The controller must keep the adapter itself, since the bar holds its delegate only weakly
    // and the adapter would otherwise be gone on return.
    if (!tabBar_) {
        tabBar_ = TabBar::create();
        barAdapter_ = std::make_shared<BarAdapter>();
        barAdapter_->owner =
            std::static_pointer_cast<TabBarController>(const_cast<TabBarController*>(this)->shared_from_this());
        tabBar_->setDelegate(barAdapter_);
    }
    return tabBar_;
}

// ---- tabs ----

void TabBarController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool) {
    auto keep = shared_from_this();
    // Nulls, this controller itself and repeats are left out, keeping the first occurrence: [A,
    // null, B, A] becomes [A, B].
    std::vector<std::shared_ptr<ViewController>> list;
    for (auto& c : controllers)
        if (c && c.get() != this && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    // A copy, because the child list changes below while the old one is still needed for
    // comparison.
    auto old = childViewControllers();
    auto oldSelected = selectedViewController();
    std::shared_ptr<ViewController> newSelected;
    if (oldSelected && std::find(list.begin(), list.end(), oldSelected) != list.end())
        newSelected = oldSelected;
    else if (!list.empty())
        newSelected = list.front();

    std::vector<std::shared_ptr<ViewController>> removed, added;
    for (auto& c : old)
        if (std::find(list.begin(), list.end(), c) == list.end()) removed.push_back(c);
    for (auto& c : list)
        if (std::find(old.begin(), old.end(), c) == old.end()) added.push_back(c);
    for (auto& c : removed) c->willMoveToParentViewController(nullptr);
    for (auto& c : added) addChildViewController(c);
    // Removed controllers stay children, at the end, until the selection has moved, so an outgoing
    // selected tab gets its disappearance callbacks while it still has its parent. Going from [A,
    // B] to [B, C] gives [B, C, A] here, and [B, C] after the removal.
    auto order = list;
    order.insert(order.end(), removed.begin(), removed.end());
    reorderChildren(order);
    syncBarItems();
    // Null when the new list is empty, which clears the selection and takes the old view out.
    select(newSelected);
    for (auto& c : removed) c->removeFromParentViewController();
    reorderChildren(list);
    for (auto& c : added) c->didMoveToParentViewController(this);
}

int64_t TabBarController::selectedIndex() const {
    auto selected = selectedViewController();
    auto& list = viewControllers();
    auto it = std::find(list.begin(), list.end(), selected);
    // The selection is a weak reference, so a controller that has gone away also answers
    // kNotFound.
    return (!selected || it == list.end()) ? kNotFound : it - list.begin();
}

void TabBarController::setSelectedIndex(int64_t index) {
    auto& list = viewControllers();
    if (index < 0 || index >= static_cast<int64_t>(list.size())) return;
    select(list[static_cast<size_t>(index)]);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto& list = viewControllers();
    // Null or a controller that is not a tab is ignored; this method cannot clear the selection.
    if (!controller || std::find(list.begin(), list.end(), controller) == list.end()) return;
    select(controller);
}

void TabBarController::selectByUser(int64_t index) {
    auto& list = viewControllers();
    if (index < 0 || index >= static_cast<int64_t>(list.size())) return;
    auto keep = shared_from_this();
    // An own reference to the target, as the delegate may replace the tabs while it is being
    // asked.
    auto target = list[static_cast<size_t>(index)];
    auto d = delegate();
    if (d && !d->tabBarControllerShouldSelectViewController(*this, *target)) return;
    // Compared after the delegate has answered, so a selection it made in the meantime counts.
    if (target == selectedViewController()) {
        // A second tap on the selected tab goes back to the root of its stack.
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(target))
            nav->popToRootViewControllerAnimated(true);
    } else {
        select(target);
    }
    // Told after a repeated tap on the selected tab as well, not only after a switch.
    if (d) d->tabBarControllerDidSelectViewController(*this, *target);
}

void TabBarController::select(const std::shared_ptr<ViewController>& controller) {
    auto keep = shared_from_this();
    auto old = selectedViewController();
    // Has to be set before the views are swapped, since installSelectedView and the layout read
    // the selection from here.
    selected_ = controller;
    // Done ahead of the early return, so selecting the same controller again still brings the
    // bar's highlight up to date.
    tabBar()->setSelectedItem(controller ? controller->tabBarItem() : nullptr);
    if (old == controller) return;
    // The children get transitions only while this controller is itself on screen; otherwise the
    // views are swapped silently.
    if (isViewLoaded() && isViewAppeared()) {
        if (controller) controller->beginAppearanceTransition(true, false);
        if (old) old->beginAppearanceTransition(false, false);
        installSelectedView();
        if (old) old->endAppearanceTransition();
        if (controller) controller->endAppearanceTransition();
    } else {
        installSelectedView();
    }
    updateTabBarVisibility();
    updateStatusBarAppearance();
}

void TabBarController::syncBarItems() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& c : viewControllers()) items.push_back(c->tabBarItem());
    tabBar()->setItems(items);
    auto selected = selectedViewController();
    // setItems drops a selection whose item has left the bar. When the selected tab's item was
    // replaced, the new one has to be selected again here.
    tabBar()->setSelectedItem(selected ? selected->tabBarItem() : nullptr);
}

void TabBarController::childTabBarItemDidChange() { syncBarItems(); }

// ---- view and layout ----

void TabBarController::loadView() {
    ViewController::loadView();
    auto view = viewIfLoaded();
    // The bar goes in first because installSelectedView inserts the tab's view below it.
    view->addSubview(tabBar());
    layoutContainedViews();
    installSelectedView();
}

void TabBarController::installSelectedView() {
    auto view = viewIfLoaded();
    if (!view) return;
    auto selected = selectedViewController();
    // Iterates over a copy, since removing a subview changes the view's own list. Only subviews
    // that belong to another controller are taken out; those without one stay.
    for (auto& sub : std::vector<std::shared_ptr<View>>(view->subviews())) {
        auto owner = std::dynamic_pointer_cast<ViewController>(sub->viewController());
        if (owner && owner != selected) sub->removeFromSuperview();
    }
    if (!selected) return;
    auto selectedView = selected->view();
    selectedView->setFrame(contentFrameFor(*selected));
    // A view already in place only gets its frame; a new one goes under the bar so that the bar is
    // drawn over it.
    if (selectedView->superview() != view) view->insertSubviewBelowSubview(selectedView, tabBar().get());
}

double TabBarController::tabBarOverlap() const {
    auto& bar = tabBar();
    return bar->hidden() ? 0 : bar->frame().size.height;
}

void TabBarController::updateTabBarVisibility() {
    bool hide = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
        // Any screen in the stack can hide the bar, not just the top one, so it stays hidden while
        // further screens are pushed above that one.
        for (auto& c : nav->viewControllers()) hide = hide || c->hidesBottomBarWhenPushed();
    }
    if (tabBar()->hidden() == hide) return;
    tabBar()->setHidden(hide);
    layoutContainedViews();
    // A navigation stack gets the full bounds with or without the bar, so its frame may not
    // change; it has to be told to lay out its screens again.
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
        nav && nav->isViewLoaded())
        nav->viewIfLoaded()->setNeedsLayout();
}

Rect TabBarController::contentFrameFor(const ViewController& controller) const {
    auto view = viewIfLoaded();
    Rect bounds = view ? view->bounds() : Rect{};
    // Reaching under needs both the controller's bottom edge and a see-through bar, or its consent
    // to opaque ones. In a view 812 high with an 83-point bar, such a screen gets 812 and another
    // one 729, or 812 once the bar is hidden.
    bool under = (controller.edgesForExtendedLayout() & RectEdgeBottom) &&
                 (tabBar()->translucent() || controller.extendedLayoutIncludesOpaqueBars());
    // A navigation stack takes the whole height and keeps its screens above the bar itself.
    if (under || dynamic_cast<const NavigationController*>(&controller)) return bounds;
    double height = bounds.size.height - tabBarOverlap();
    // A view shorter than the bar, such as one not yet sized, gives height 0 instead of a negative
    // one.
    return Rect(0, 0, bounds.size.width, std::max(0.0, height));
}

void TabBarController::prepareContainedViews() {
    installSelectedView();
    layoutContainedViews();
}

void TabBarController::layoutContainedViews() {
    auto view = viewIfLoaded();
    if (!view) return;
    Rect b = view->bounds();
    // The bar keeps its full frame even while hidden; tabBarOverlap is what turns a hidden bar
    // into 0.
    double height = TabBar::barHeight();
    tabBar()->setFrame(Rect(0, b.size.height - height, b.size.width, height));
    // Checks for a loaded view so that a layout pass never causes a tab's view to load.
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded())
        selected->viewIfLoaded()->setFrame(contentFrameFor(*selected));
}

// Only the selected tab takes part in appearance changes; the others are children but not on
// screen.
std::vector<std::shared_ptr<ViewController>> TabBarController::appearanceChildren() const {
    auto selected = selectedViewController();
    if (!selected) return {};
    return {selected};
}

} // namespace platform::ui
