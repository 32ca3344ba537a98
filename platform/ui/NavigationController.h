#pragma once

#include "platform/ui/ViewController.h"

namespace platform::ui {

class NavigationBar;
class NavigationController;

// Told before and after a screen comes on top of a navigation stack (every callback optional).
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewController(NavigationController& /*navigationController*/,
                                                            ViewController& /*viewController*/, bool /*animated*/) {}
    virtual void navigationControllerDidShowViewController(NavigationController& /*navigationController*/,
                                                           ViewController& /*viewController*/, bool /*animated*/) {}
};

// A stack of screens under a navigation bar: the top screen's view fills the space below the bar (or the whole
// view where the screen extends under a translucent bar). Push, pop, pop-to and setViewControllers change the top
// screen with the appearance callbacks of the toolkit: the leaving screen's will-disappear, the coming screen's
// will-appear, then did-disappear and did-appear. The bar's items follow the stack. Animated flags are recorded;
// the effects are immediate. With the app's swipe back on (SwipeBackGesture), a drag from the left screen edge pops
// the top screen.
class NavigationController : public ViewController {
    APP_OBJECT(NavigationController, ViewController, "UINavigationController")

public:
    static constexpr double kBarHeight = 44;

    ~NavigationController() override;
    void initWithRootViewController(const std::shared_ptr<ViewController>& root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The screen presented over the top screen, or the top screen.
    std::shared_ptr<ViewController> visibleViewController() const;

    // Pushing a screen already in a stack or presented, or a navigation controller, does nothing.
    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // The popped screen; null (and nothing happens) when only the root is left.
    virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // The popped screens, nearest first as on the phone (bottom to top); empty when the screen is not in the stack.
    virtual std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller,
                                                                             bool animated);
    virtual std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const;
    bool navigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The animated flag of the last push or pop (tests read it).
    bool lastTransitionAnimated() const { return lastAnimated_; }

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<NavigationControllerDelegate>& delegate) { delegate_ = delegate; }

    // The frame the screen's view gets below the bar (and above a tab bar that covers it), in this view.
    Rect contentFrameFor(const ViewController& controller) const;
    // The bar's frame in this view: below the status bar when the view starts at the top of the screen.
    Rect navigationBarFrame() const;

    void loadView() override;
    // With its bar hidden, the top screen decides the status bar.
    std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const override;
    std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const override;
    StatusBarStyle preferredStatusBarStyle() const override;

protected:
    NavigationController();
    // create(root): the stack starts with the root screen (create() with an empty stack).
    using ViewController::init;
    void init(const std::shared_ptr<ViewController>& root) { initWithRootViewController(root); }

    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;
    bool childrenAppearByWindowMoves() const override { return false; }
    void prepareContainedViews() override;
    void layoutContainedViews() override;
    void childTitleDidChange(ViewController& child) override;

private:
    bool isShown() const;
    // Replaces the stack; the old top disappears and the new one appears when the top changes while shown.
    void replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated);
    void installTopView();
    void syncBarItems();
    void tabBarVisibilityChanged();

    // Answers the bar: its back button pops this stack.
    struct BarAdapter;
    mutable std::shared_ptr<BarAdapter> barAdapter_;
    mutable std::shared_ptr<NavigationBar> navigationBar_;
    std::vector<std::shared_ptr<ViewController>> stack_;
    bool navigationBarHidden_ = false;
    bool lastAnimated_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

} // namespace platform::ui
