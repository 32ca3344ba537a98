#pragma once

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Responder.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewOwner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bundle;
}

namespace platform::ui {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;
class Window;

// Edges of a rectangle (flags): which edges of a screen's view reach under the bars.
enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1 << 0,
    RectEdgeLeft = 1 << 1,
    RectEdgeBottom = 1 << 2,
    RectEdgeRight = 1 << 3,
    RectEdgeAll = 15,
};

// How a presented screen covers its presenter; the "over" styles and custom leave the presenter's view in place.
enum class ModalPresentationStyle {
    FullScreen = 0,
    PageSheet = 1,
    FormSheet = 2,
    CurrentContext = 3,
    Custom = 4,
    OverFullScreen = 5,
    OverCurrentContext = 6,
    Popover = 7,
    None = -1,
};

// True for the styles whose presented screen covers the whole screen: the presenter leaves the window meanwhile,
// and the presented screen decides the interface's orientation.
bool coversWholeScreen(ModalPresentationStyle style);

enum class ModalTransitionStyle { CoverVertical = 0, FlipHorizontal = 1, CrossDissolve = 2, PartialCurl = 3 };

// A screen: the controller of one view tree. Its view is made on first use (loadView, then viewDidLoad once);
// it appears and disappears with will/did callbacks in the toolkit's order when it is pushed or popped, its tab
// is switched, it is presented or dismissed, it becomes or stops being a window's root, and when its view
// enters or leaves a shown window as the child of a plain container. Containers forward those callbacks to the
// children whose views they show. Animated flags are passed on; every effect is immediate.
class ViewController : public Responder, public ViewOwner {
    APP_OBJECT(ViewController, Responder, "UIViewController")

public:
    using Completion = std::function<void()>;
    // Runs after a screen's viewWillAppear or viewWillDisappear, whatever its class (page-view counting).
    using AppearanceInterceptor = std::function<void(ViewController& controller, bool animated)>;

    ~ViewController() override;

    // The designated initialiser (plain init passes through it, as on the phone); there are no nib files here,
    // the name is kept for the app to read.
    virtual void initWithNibName(const std::optional<std::string>& nibName, const std::shared_ptr<Bundle>& bundle);
    const std::optional<std::string>& nibName() const { return nibName_; }

    // The view, made on first use: loadView, then viewDidLoad.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    void setView(const std::shared_ptr<View>& view);
    // Makes the view; the default is a plain view of the screen's size that follows its superview's size.
    virtual void loadView();
    virtual void viewDidLoad() {}

    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    // Appearance, driven by containers. begin with true calls viewWillAppear (and loads the view), with false
    // viewWillDisappear; end calls the matching did- callback. Calls that would repeat the current state do
    // nothing, so callbacks always alternate.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // Whether the callbacks reach the children whose views this screen shows.
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    // Between viewDidAppear and viewWillDisappear.
    bool isViewAppeared() const { return appearState_ == AppearState::Appeared; }
    // Interceptors run in the order added, until removed by the returned id or the launch ends.
    static uint64_t addViewWillAppearInterceptor(AppearanceInterceptor interceptor);
    static uint64_t addViewWillDisappearInterceptor(AppearanceInterceptor interceptor);
    static void removeAppearanceInterceptor(uint64_t id);

    // Title: also the navigation item's title and the tab bar item's title.
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(const std::optional<std::string>& title);
    const std::shared_ptr<NavigationItem>& navigationItem();
    const std::shared_ptr<TabBarItem>& tabBarItem();
    void setTabBarItem(const std::shared_ptr<TabBarItem>& item);
    // True hides the tab bar while this screen is in the selected tab's navigation stack.
    virtual bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges);
    bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes);
    // Stored only: scroll-view insets are the app's own here.
    bool automaticallyAdjustsScrollViewInsets() const { return automaticallyAdjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { automaticallyAdjustsScrollViewInsets_ = adjusts; }
    Size preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(Size size) { preferredContentSize_ = size; }

    // Relations.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    // The nearest ancestor (not this screen) that is a navigation or tab bar controller.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    // The screen that presented this one or one of its ancestors.
    std::shared_ptr<ViewController> presentingViewController() const;
    // The screen presented by this one or by one of its ancestors.
    std::shared_ptr<ViewController> presentedViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // Child containment. addChildViewController calls the child's willMoveToParentViewController;
    // removeFromParentViewController calls didMoveToParentViewController with null. The other two calls are the
    // container's, as on the phone.
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    virtual void addChildViewController(const std::shared_ptr<ViewController>& child);
    virtual void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}

    // Modal presentation. A full-screen presentation takes the presenter's view out of the window while it is
    // covered; the presenter disappears and appears again on dismissal. A screen that already presents one
    // presents nothing more. Dismissing from the presented screen or any screen inside it closes it and every
    // screen it presented in turn. Completions run when the effects are done.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               Completion completion = nullptr);
    void dismissViewControllerAnimated(bool animated, Completion completion = nullptr);
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalPresentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { modalTransitionStyle_ = style; }
    bool definesPresentationContext() const { return definesPresentationContext_; }
    void setDefinesPresentationContext(bool defines) { definesPresentationContext_ = defines; }

    // Orientation and status-bar answers the system asks for.
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return InterfaceOrientationMaskAllButUpsideDown; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::Portrait;
    }
    // Turns the interface to the device's orientation when the screen that decides allows it (it autorotates and
    // supports that orientation). The screen that decides is the key window's root, or the screen presented over
    // it full screen; containers answer for their children as they choose.
    static void attemptRotationToDeviceOrientation();
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // A child that answers the status-bar questions in this screen's place (none by default).
    virtual std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const { return nullptr; }
    virtual std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const { return nullptr; }
    // Asks the system to read the answers again (with per-screen status-bar appearance on).
    void setNeedsStatusBarAppearanceUpdate();
    // Applies the answers of the screen that decides the status bar now: the key window's root, through the
    // screens presented over it, then the children named for the status bar.
    static void updateStatusBarAppearance();

    // The responder chain goes from a screen's view to the screen, then to the view's superview (or, for a
    // presented screen, its presenter).
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> responderWindow() const override;

protected:
    ViewController();
    // create(): the factory's initialiser, which passes through initWithNibName.
    virtual void init();

    // For containers: which children appearance callbacks are forwarded to (by default the children whose views
    // are inside this screen's view), and whether children appear by their views entering a shown window.
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;
    virtual bool childrenAppearByWindowMoves() const { return shouldAutomaticallyForwardAppearanceMethods(); }
    // Puts the views a container shows in place; runs when the container starts to appear, after its own
    // viewWillAppear and before its children are told.
    virtual void prepareContainedViews() {}
    // Lays out the views a container shows; runs on the view's layout pass before viewWillLayoutSubviews.
    virtual void layoutContainedViews() {}
    // A child's title changed (navigation controllers name their tab after their root screen).
    virtual void childTitleDidChange(ViewController& /*child*/) {}
    // For containers that place children themselves.
    void setParent(ViewController* parent);
    // Puts the children in this order (the same set, as a container keeps its stack).
    void reorderChildren(const std::vector<std::shared_ptr<ViewController>>& order) { children_ = order; }

    // ViewOwner
    void ownedViewWillMoveToWindow(Window* newWindow) override;
    void ownedViewDidMoveToWindow() override;
    void ownedViewWindowVisibilityChanged(bool visible) override;
    void ownedViewWillLayoutSubviews() override;
    void ownedViewDidLayoutSubviews() override;

private:
    enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };
    bool appearsByWindowMoves() const;
    bool isViewInShownWindow() const;
    // The screen that presents for this one: the root of its containment chain.
    ViewController& presentationRoot();
    void dismissPresented(bool animated, Completion completion);

    std::optional<std::string> nibName_;
    std::shared_ptr<View> view_;
    bool loadingView_ = false;
    AppearState appearState_ = AppearState::Disappeared;
    bool transitionAnimated_ = false;
    bool windowDrivenTransition_ = false;

    std::optional<std::string> title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    unsigned edgesForExtendedLayout_ = RectEdgeAll;
    bool extendedLayoutIncludesOpaqueBars_ = false;
    bool automaticallyAdjustsScrollViewInsets_ = true;
    Size preferredContentSize_;

    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle_ = ModalTransitionStyle::CoverVertical;
    bool definesPresentationContext_ = false;
};

} // namespace platform::ui
