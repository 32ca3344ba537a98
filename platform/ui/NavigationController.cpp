/*
 * Keeps a stack of child screens and makes the bar, the child list and the installed view agree
 * with it. Each push, pop or wholesale change builds a new list and hands it to replaceStack,
 * which works out who leaves and who joins, stores the list, then syncs the bar and swaps the top
 * view. The order matters because syncBarItems and installTopView read the stored stack, not the
 * argument. Stack changes work before the view is loaded; loadView then installs whichever screen
 * is on top. Frames are computed from the view, the status bar and an enclosing tab bar.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/SwipeBackGestureRecognizer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform::ui {

// Holds its controller weakly, since the controller owns the adapter and a strong pointer back
// would keep both alive for good.
struct NavigationController::BarAdapter : NavigationBarDelegate {
    std::weak_ptr<NavigationController> owner;
    bool navigationBarShouldPopItem(NavigationBar&, NavigationItem&) override {
        // The stack decides; the bar's items follow it.
        if (auto nav = owner.lock()) nav->popViewControllerAnimated(true);
        // False keeps the bar from popping an item by itself: the pop above has already given it
        // the shorter list through syncBarItems, and a second removal would put it one screen
        // behind the stack.
        return false;
    }
};

NavigationController::NavigationController() = default;
NavigationController::~NavigationController() = default;

void NavigationController::initWithRootViewController(const std::shared_ptr<ViewController>& root) {
    // Through the designated initialiser, not init(), which a subclass may build on this one.
    initWithNibName(std::nullopt, nullptr);
    if (root) replaceStack({root}, false);
}

// ---- the stack ----

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    auto& stack = viewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (!top) return nullptr;
    std::shared_ptr<ViewController> visible = top;
    while (auto presented = visible->presentedViewController()) {
        // A controller that reports itself as presented ends the walk here instead of looping
        // forever.
        if (presented == visible) break;
        visible = presented;
    }
    return visible;
}

void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                              bool animated) {
    std::vector<std::shared_ptr<ViewController>> stack;
    for (auto& c : controllers) {
        // Drops nulls, this controller and repeats, the first occurrence keeping its place: [A,
        // null, B, A] becomes [A, B]. The rest of the class dereferences stack entries without a
        // null check.
        if (!c || c.get() == this || std::find(stack.begin(), stack.end(), c) != stack.end()) continue;
        stack.push_back(c);
    }
    replaceStack(std::move(stack), animated);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    if (!controller || controller.get() == this) return;
    if (std::dynamic_pointer_cast<NavigationController>(controller)) return;
    // A screen already in this stack has a parent too, so this test also keeps a push from adding
    // a duplicate.
    if (controller->parentViewController() || controller->presentingViewController()) return;
    // Edits a copy, because replaceStack compares the new list with the stored one to find what
    // changed.
    auto stack = viewControllers();
    stack.push_back(controller);
    replaceStack(std::move(stack), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    auto stack = viewControllers();
    if (stack.size() < 2) return nullptr;
    auto popped = stack.back();
    stack.pop_back();
    replaceStack(std::move(stack), animated);
    return popped;
}

// Matches by address. With [A, B, C, D] and B as the target, C and D are returned in that order
// and [A, B] stays; a target already on top returns an empty list and changes nothing.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* controller,
                                                                                       bool animated) {
    auto stack = viewControllers();
    auto it = std::find_if(stack.begin(), stack.end(), [&](auto& c) { return c.get() == controller; });
    if (it == stack.end()) return {};
    // Copied before the erase, which would otherwise destroy these entries and invalidate the
    // iterator.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack.end());
    if (popped.empty()) return {};
    stack.erase(it + 1, stack.end());
    replaceStack(std::move(stack), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
    auto& stack = viewControllers();
    if (stack.empty()) return {};
    return popToViewController(stack.front().get(), animated);
}

bool NavigationController::isShown() const { return isViewLoaded() && isViewAppeared(); }

void NavigationController::replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated) {
    // Delegate and appearance callbacks below may drop the last outside reference to this
    // controller, so it holds itself until the end.
    auto keep = shared_from_this();
    lastAnimated_ = animated;
    // A copy, since viewControllers() refers to the member that is overwritten further down.
    auto oldStack = viewControllers();
    auto oldTop = oldStack.empty() ? nullptr : oldStack.back();
    auto newTop = stack.empty() ? nullptr : stack.back();
    auto contains = [](const std::vector<std::shared_ptr<ViewController>>& list,
                       const std::shared_ptr<ViewController>& c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    // Going from [A, B, C] to [A, D] gives removed = B, C and added = D, with A untouched; the
    // child order is then A, D, B, C until the removed ones go.
    std::vector<std::shared_ptr<ViewController>> removed, added;
    for (auto& c : oldStack)
        if (!contains(stack, c)) removed.push_back(c);
    for (auto& c : stack)
        if (!contains(oldStack, c)) added.push_back(c);

    for (auto& c : removed) c->willMoveToParentViewController(nullptr);
    for (auto& c : added) addChildViewController(c);
    // Must come before syncBarItems and installTopView, which take the items and the top screen
    // from this member.
    stack_ = stack;
    // The stack's order, the leaving screens last until they are removed below.
    auto order = stack;
    order.insert(order.end(), removed.begin(), removed.end());
    reorderChildren(order);
    syncBarItems();

    bool topChanged = oldTop != newTop;
    auto navDelegate = delegate();
    if (navDelegate && newTop && topChanged)
        navDelegate->navigationControllerWillShowViewController(*this, *newTop, animated);
    if (isShown() && topChanged) {
        // Loads the coming view first, so that its loading is over before either screen gets an
        // appearance callback.
        if (newTop) newTop->loadViewIfNeeded();
        if (oldTop) oldTop->beginAppearanceTransition(false, animated);
        if (newTop) newTop->beginAppearanceTransition(true, animated);
        // The views swap between the two halves of the transition: the leaving view is still
        // installed at its will-disappear, and the coming one is in place by its did-appear.
        installTopView();
        if (oldTop) oldTop->endAppearanceTransition();
        if (newTop) newTop->endAppearanceTransition();
    } else {
        installTopView();
    }
    // Parent links are cut after the transition, so leaving screens can still reach this
    // controller during their appearance callbacks.
    for (auto& c : removed) c->removeFromParentViewController();
    for (auto& c : added) c->didMoveToParentViewController(this);
    if (navDelegate && newTop && topChanged)
        navDelegate->navigationControllerDidShowViewController(*this, *newTop, animated);
    // A new root may bring another title for the tab item. Pushing B onto [A] leaves the front as
    // A, so neither this line nor the next one calls.
    if (!oldStack.empty() && !stack.empty() && oldStack.front() != stack.front()) childTitleDidChange(*stack.front());
    if (oldStack.empty() && !stack.empty()) childTitleDidChange(*stack.front());
    tabBarVisibilityChanged();
    updateStatusBarAppearance();
}

void NavigationController::installTopView() {
    auto view = viewIfLoaded();
    // With no view yet there is nothing to install into; loadView calls this again.
    if (!view) return;
    auto top = topViewController();
    // Walks a copy because removing a subview changes the list. Subviews without a controller of
    // their own, such as the bar, are left alone.
    for (auto& sub : std::vector<std::shared_ptr<View>>(view->subviews())) {
        auto owner = std::dynamic_pointer_cast<ViewController>(sub->viewController());
        if (owner && owner != top) sub->removeFromSuperview();
    }
    if (!top) return;
    auto topView = top->view();
    topView->setFrame(contentFrameFor(*top));
    // Goes below the bar, so a screen extending under it stays covered by it. A view already
    // installed is not inserted again.
    if (topView->superview() != view) view->insertSubviewBelowSubview(topView, navigationBar().get());
}

// Creates the bar on first use, even from const callers, hence the mutable members. It needs
// shared_from_this, so it cannot run in the constructor.
const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() const {
    if (!navigationBar_) {
        navigationBar_ = NavigationBar::create();
        barAdapter_ = std::make_shared<BarAdapter>();
        barAdapter_->owner =
            std::static_pointer_cast<NavigationController>(const_cast<NavigationController*>(this)->shared_from_this());
        navigationBar_->setDelegate(barAdapter_);
    }
    return navigationBar_;
}

void NavigationController::syncBarItems() {
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (auto& c : stack_) items.push_back(c->navigationItem());
    navigationBar()->setItems(items, lastAnimated_);
}

void NavigationController::tabBarVisibilityChanged() {
    if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

void NavigationController::childTitleDidChange(ViewController& child) {
    auto& stack = viewControllers();
    if (!stack.empty() && stack.front().get() == &child && child.title()) tabBarItem()->setTitle(child.title());
}

// ---- view and layout ----

void NavigationController::loadView() {
    ViewController::loadView();
    auto view = viewIfLoaded();
    // Called to make sure the bar exists, as the lines below use the member directly. The bar is
    // added before installTopView, which places the top view beneath it.
    navigationBar();
    navigationBar_->setFrame(navigationBarFrame());
    navigationBar_->setHidden(navigationBarHidden_);
    view->addSubview(navigationBar_);
    view->addGestureRecognizer(
        SwipeBackGestureRecognizer::create(std::static_pointer_cast<NavigationController>(shared_from_this())));
    installTopView();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated: the bar changes at once*/) {
    // Showing or hiding the bar is no transition of the stack: a screen that hides it as it appears leaves the
    // push that brought it as the last transition.
    if (navigationBarHidden_ == hidden) return;
    // Set before the layout and the status bar update, which both read it. If there is no bar yet,
    // loadView applies the flag later.
    navigationBarHidden_ = hidden;
    if (navigationBar_) navigationBar_->setHidden(hidden);
    if (auto view = viewIfLoaded()) {
        view->setNeedsLayout();
        layoutContainedViews();
    }
    updateStatusBarAppearance();
}

Rect NavigationController::navigationBarFrame() const {
    auto view = viewIfLoaded();
    double width = view ? view->bounds().size.width : Screen::main().bounds().size.width;
    double statusHeight = StatusBar::shared().height();
    double top = 0;
    if (view && view->window()) top = view->convertPointToView({0, 0}, nullptr).y;
    // Covers just the part of the status bar that overlaps this view. With a height of 20, a view
    // at the window's top gets y = 20, one starting 20 points down gets 0, and the clamp keeps
    // views further down from going negative.
    double y = std::clamp(statusHeight - top, 0.0, statusHeight);
    return Rect(0, y, width, kBarHeight);
}

// A screen runs under a bar if it extends to that edge and the bar is translucent or the screen
// accepts opaque ones. In a view 480 high, with a navigation bar ending at 64 and a tab bar
// overlapping by 49, a screen extending under neither gets y = 64 and height 480 - 49 - 64 = 367.
Rect NavigationController::contentFrameFor(const ViewController& controller) const {
    auto view = viewIfLoaded();
    Rect bounds = view ? view->bounds() : Screen::main().bounds();
    double top = 0, bottom = bounds.size.height;
    unsigned edges = controller.edgesForExtendedLayout();
    bool includesOpaque = controller.extendedLayoutIncludesOpaqueBars();
    if (!navigationBarHidden_) {
        bool under = (edges & RectEdgeTop) && (navigationBar()->translucent() || includesOpaque);
        if (!under) top = navigationBarFrame().maxY();
    }
    if (auto tabs = tabBarController(); tabs && tabs->selectedViewController().get() == this) {
        double overlap = tabs->tabBarOverlap();
        bool under = (edges & RectEdgeBottom) && (tabs->tabBar()->translucent() || includesOpaque);
        if (overlap > 0 && !under) bottom -= overlap;
    }
    return Rect(0, top, bounds.size.width, std::max(0.0, bottom - top));
}

void NavigationController::prepareContainedViews() {
    installTopView();
    layoutContainedViews();
}

void NavigationController::layoutContainedViews() {
    if (!isViewLoaded() || !navigationBar_) return;
    navigationBar_->setFrame(navigationBarFrame());
    // A top view not loaded yet is skipped, so layout does not force it to load.
    if (auto top = topViewController(); top && top->isViewLoaded())
        top->viewIfLoaded()->setFrame(contentFrameFor(*top));
}

// Covered screens are left out, as their views are not installed.
std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const {
    auto top = topViewController();
    if (!top) return {};
    return {top};
}

std::shared_ptr<ViewController> NavigationController::childViewControllerForStatusBarStyle() const {
    return navigationBarHidden_ ? topViewController() : nullptr;
}

std::shared_ptr<ViewController> NavigationController::childViewControllerForStatusBarHidden() const {
    return navigationBarHidden_ ? topViewController() : nullptr;
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    // Reads the member, so asking for the style does not create a bar.
    return navigationBar_ && navigationBar_->barStyle() == BarStyle::Black ? StatusBarStyle::LightContent
                                                                           : StatusBarStyle::Default;
}

} // namespace platform::ui
