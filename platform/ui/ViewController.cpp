#include "platform/ui/ViewController.h"

#include "platform/core/LaunchScope.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

namespace {
struct Interceptor {
    uint64_t id;
    bool appearing;
    ViewController::AppearanceInterceptor run;
};
// The launch's interceptors, in the order added.
struct Interceptors {
    std::vector<Interceptor> list;
};

std::vector<Interceptor>& interceptors() { return LaunchScope::shared<Interceptors>()->list; }
uint64_t gNextInterceptorId = 1;

void runInterceptors(bool appearing, ViewController& controller, bool animated) {
    auto list = interceptors();
    for (auto& entry : list)
        if (entry.appearing == appearing) entry.run(controller, animated);
}

} // namespace

bool coversWholeScreen(ModalPresentationStyle style) {
    switch (style) {
    case ModalPresentationStyle::OverFullScreen:
    case ModalPresentationStyle::OverCurrentContext:
    case ModalPresentationStyle::Custom:
    case ModalPresentationStyle::None: return false;
    default: return true;
    }
}

ViewController::ViewController() = default;

ViewController::~ViewController() = default;

void ViewController::init() { initWithNibName(std::nullopt, nullptr); }

void ViewController::initWithNibName(const std::optional<std::string>& nibName, const std::shared_ptr<Bundle>&) {
    nibName_ = nibName;
}

// ---- the view ----

std::shared_ptr<View> ViewController::view() {
    if (!view_ && !loadingView_) {
        auto keep = shared_from_this();
        loadingView_ = true;
        loadView();
        if (!view_) ViewController::loadView();
        loadingView_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadViewIfNeeded() { view(); }

void ViewController::setView(const std::shared_ptr<View>& view) {
    if (view_ == view) return;
    if (view_ && view_->viewController().get() == this) view_->setViewController({});
    view_ = view;
    if (view_) view_->setViewController(std::static_pointer_cast<Responder>(shared_from_this()));
}

void ViewController::loadView() {
    auto view = View::create(Screen::main().bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setView(view);
}

// ---- appearance ----

uint64_t ViewController::addViewWillAppearInterceptor(AppearanceInterceptor interceptor) {
    interceptors().push_back({gNextInterceptorId, true, std::move(interceptor)});
    return gNextInterceptorId++;
}

uint64_t ViewController::addViewWillDisappearInterceptor(AppearanceInterceptor interceptor) {
    interceptors().push_back({gNextInterceptorId, false, std::move(interceptor)});
    return gNextInterceptorId++;
}

void ViewController::removeAppearanceInterceptor(uint64_t id) {
    std::erase_if(interceptors(), [id](const Interceptor& entry) { return entry.id == id; });
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    auto keep = shared_from_this();
    if (isAppearing) {
        if (appearState_ == AppearState::Appeared || appearState_ == AppearState::Appearing) return;
        loadViewIfNeeded();
        appearState_ = AppearState::Appearing;
        transitionAnimated_ = animated;
        viewWillAppear(animated);
        runInterceptors(true, *this, animated);
        prepareContainedViews();
    } else {
        if (appearState_ == AppearState::Disappeared || appearState_ == AppearState::Disappearing) return;
        appearState_ = AppearState::Disappearing;
        transitionAnimated_ = animated;
        viewWillDisappear(animated);
        runInterceptors(false, *this, animated);
    }
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    for (auto& child : appearanceChildren()) child->beginAppearanceTransition(isAppearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto keep = shared_from_this();
    bool animated = transitionAnimated_;
    if (appearState_ == AppearState::Appearing) {
        appearState_ = AppearState::Appeared;
        viewDidAppear(animated);
    } else if (appearState_ == AppearState::Disappearing) {
        appearState_ = AppearState::Disappeared;
        viewDidDisappear(animated);
    } else {
        return;
    }
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    for (auto& child : appearanceChildren()) child->endAppearanceTransition();
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const {
    std::vector<std::shared_ptr<ViewController>> result;
    if (!view_) return result;
    for (auto& child : children_)
        if (child->view_ && child->view_ != view_ && child->view_->isDescendantOfView(view_.get()))
            result.push_back(child);
    return result;
}

bool ViewController::appearsByWindowMoves() const {
    auto parent = parent_.lock();
    return !parent || parent->childrenAppearByWindowMoves();
}

bool ViewController::isViewInShownWindow() const {
    if (!view_) return false;
    auto window = view_->window();
    return window && !window->hidden();
}

void ViewController::ownedViewWillMoveToWindow(Window* newWindow) {
    if (!appearsByWindowMoves()) return;
    bool shownNow = isViewInShownWindow();
    bool shownAfter = newWindow && !newWindow->hidden();
    if (shownNow == shownAfter) return;
    if (shownAfter && (appearState_ == AppearState::Disappeared || appearState_ == AppearState::Disappearing)) {
        windowDrivenTransition_ = true;
        beginAppearanceTransition(true, false);
    } else if (!shownAfter && (appearState_ == AppearState::Appeared || appearState_ == AppearState::Appearing)) {
        windowDrivenTransition_ = true;
        beginAppearanceTransition(false, false);
    }
}

void ViewController::ownedViewDidMoveToWindow() {
    if (!windowDrivenTransition_) return;
    windowDrivenTransition_ = false;
    endAppearanceTransition();
}

void ViewController::ownedViewWindowVisibilityChanged(bool visible) {
    if (!appearsByWindowMoves()) return;
    beginAppearanceTransition(visible, false);
    endAppearanceTransition();
}

void ViewController::ownedViewWillLayoutSubviews() {
    layoutContainedViews();
    viewWillLayoutSubviews();
}

void ViewController::ownedViewDidLayoutSubviews() { viewDidLayoutSubviews(); }

// ---- title and items ----

void ViewController::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    navigationItem()->setTitle(title);
    tabBarItem()->setTitle(title);
    if (auto parent = parent_.lock()) parent->childTitleDidChange(*this);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = NavigationItem::create(title_);
    return navigationItem_;
}

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = TabBarItem::create();
        tabBarItem_->setTitle(title_);
    }
    return tabBarItem_;
}

void ViewController::setTabBarItem(const std::shared_ptr<TabBarItem>& item) {
    tabBarItem_ = item;
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parent_.lock())) tabs->childTabBarItemDidChange();
}

void ViewController::setEdgesForExtendedLayout(unsigned edges) {
    edgesForExtendedLayout_ = edges;
    if (auto parent = parent_.lock(); parent && parent->view_) parent->view_->setNeedsLayout();
}

void ViewController::setExtendedLayoutIncludesOpaqueBars(bool includes) {
    extendedLayoutIncludesOpaqueBars_ = includes;
    if (auto parent = parent_.lock(); parent && parent->view_) parent->view_->setNeedsLayout();
}

// ---- relations ----

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    return nullptr;
}

ViewController& ViewController::presentationRoot() {
    ViewController* root = this;
    while (auto p = root->parent_.lock()) root = p.get();
    return *root;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return const_cast<ViewController*>(this)->presentationRoot().presenting_.lock();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    return const_cast<ViewController*>(this)->presentationRoot().presented_;
}

void ViewController::setParent(ViewController* parent) {
    if (parent)
        parent_ = std::static_pointer_cast<ViewController>(parent->shared_from_this());
    else
        parent_.reset();
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    if (child->parent_.lock().get() == this) return;
    auto keep = shared_from_this();
    if (child->parent_.lock()) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->setParent(this);
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    auto keep = shared_from_this();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

// ---- presentation ----

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           Completion completion) {
    if (!controller || controller->parent_.lock() || controller->presenting_.lock()) return;
    auto keep = shared_from_this();
    ViewController* presenter = &presentationRoot();
    // A screen outside any container and not a window's root presents through what its window shows on top.
    auto presenterView = presenter->view_;
    if (!presenterView || !std::dynamic_pointer_cast<Window>(presenterView->superview())) {
        auto window = view_ ? view_->window() : nullptr;
        if (!window || !window->rootViewController()) return;
        presenter = window->rootViewController().get();
        while (presenter->presented_) presenter = presenter->presented_.get();
        presenterView = presenter->view_;
    }
    if (presenter->presented_ || presenter == controller.get()) return;
    auto window = presenterView ? presenterView->window() : nullptr;
    if (!window) return;
    auto holdPresenter = presenter->shared_from_this();

    presenter->presented_ = controller;
    controller->presenting_ = std::static_pointer_cast<ViewController>(holdPresenter);
    controller->beingPresented_ = true;
    bool covers = coversWholeScreen(controller->modalPresentationStyle_);
    auto presentedView = controller->view();
    if (covers) {
        // A screen that cannot show in the current orientation turns the interface before it appears. The covered
        // presenter keeps its size meanwhile; it is fitted to the window again when it comes back.
        unsigned mask = presenterView->autoresizingMask();
        presenterView->setAutoresizingMask(AutoresizingNone);
        InterfaceRotation::shared()->turnForPresentation(*controller);
        presenterView->setAutoresizingMask(mask);
    }
    presentedView->setFrame(window->bounds());
    presentedView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);

    if (covers) presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    window->addSubview(presentedView);
    controller->endAppearanceTransition();
    if (covers) {
        presenterView->removeFromSuperview();
        presenter->endAppearanceTransition();
    }
    controller->beingPresented_ = false;
    updateStatusBarAppearance();
    if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
    auto keep = shared_from_this();
    ViewController& root = presentationRoot();
    if (root.presented_) {
        root.dismissPresented(animated, std::move(completion));
    } else if (auto presenter = root.presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    }
}

void ViewController::dismissPresented(bool animated, Completion completion) {
    if (!presented_) return;
    auto keep = shared_from_this();
    std::vector<std::shared_ptr<ViewController>> chain;
    for (auto p = presented_; p; p = p->presented_) chain.push_back(p);
    auto first = chain.front();
    auto firstView = first->view_;
    auto window = firstView ? firstView->window() : nullptr;
    bool covers = coversWholeScreen(first->modalPresentationStyle_);

    for (auto& p : chain) p->beingDismissed_ = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, animated);
    if (covers && window) {
        // The screen coming back turns the interface to an orientation it supports before it appears; the
        // screens leaving keep their size.
        if (auto decider = InterfaceRotation::decidingScreen(*window, this)) {
            for (auto& p : chain)
                if (p->view_) p->view_->setAutoresizingMask(AutoresizingNone);
            InterfaceRotation::shared()->turnForDismissal(*decider, *first);
        }
    }
    if (covers) {
        beginAppearanceTransition(true, animated);
        if (window && view_ && !view_->superview()) {
            view_->setFrame(window->bounds());
            window->insertSubviewBelowSubview(view_, firstView.get());
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->view_) (*it)->view_->removeFromSuperview();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->endAppearanceTransition();
    if (covers) endAppearanceTransition();

    presented_.reset();
    for (auto& p : chain) {
        p->presenting_.reset();
        p->presented_.reset();
        p->beingDismissed_ = false;
    }
    updateStatusBarAppearance();
    if (completion) completion();
}

void ViewController::attemptRotationToDeviceOrientation() {
    InterfaceRotation::shared()->attemptRotationToDeviceOrientation();
}

// ---- status bar ----

void ViewController::setNeedsStatusBarAppearanceUpdate() { updateStatusBarAppearance(); }

void ViewController::updateStatusBarAppearance() {
    if (!Application::viewControllerBasedStatusBarAppearance()) return;
    auto window = Window::keyWindow();
    if (!window || !window->rootViewController()) return;
    std::shared_ptr<ViewController> top = window->rootViewController();
    while (top->presented_ && coversWholeScreen(top->presented_->modalPresentationStyle_)) top = top->presented_;
    auto styleOwner = top;
    while (auto child = styleOwner->childViewControllerForStatusBarStyle()) styleOwner = child;
    auto hiddenOwner = top;
    while (auto child = hiddenOwner->childViewControllerForStatusBarHidden()) hiddenOwner = child;
    StatusBar::shared().setStyle(styleOwner->preferredStatusBarStyle());
    StatusBar::shared().setHidden(hiddenOwner->prefersStatusBarHidden());
}

// ---- responder chain ----

std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (view_) {
        if (auto superview = view_->superview()) return superview;
    }
    if (auto presenter = presenting_.lock()) return presenter;
    return parent_.lock();
}

std::shared_ptr<Window> ViewController::responderWindow() const { return view_ ? view_->window() : nullptr; }

} // namespace platform::ui
