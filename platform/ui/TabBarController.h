#pragma once

#include "platform/ui/ViewController.h"

#include <cstdint>
#include <limits>

namespace platform::ui {

class TabBar;
class TabBarController;

// Asked and told about selections a person makes on the tab bar (never about programmatic ones).
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(TabBarController& /*tabBarController*/,
                                                            ViewController& /*viewController*/) {
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(TabBarController& /*tabBarController*/,
                                                         ViewController& /*viewController*/) {}
};

// Screens side by side behind a tab bar: the selected one's view fills the space above the bar (or the whole view
// where it reaches under a translucent bar). Switching tabs runs the appearance callbacks in the toolkit's order:
// the new tab's will-appear, the old tab's will-disappear and did-disappear, the new tab's did-appear. Selecting
// in code asks and tells the delegate nothing; a tap on the bar asks should-select first and tells did-select
// after, and a tap on the selected tab takes its navigation stack back to the root. The bar hides while a screen
// of the selected navigation stack hides the bottom bar.
class TabBarController : public ViewController {
    APP_OBJECT(TabBarController, ViewController, "UITabBarController")

public:
    // The toolkit's "not found" index: what selectedIndex answers without tabs.
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    // The selected screen stays selected when it is among the new ones; otherwise the first one is.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated = false);
    int64_t selectedIndex() const;
    // An index outside the tabs changes nothing.
    void setSelectedIndex(int64_t index);
    std::shared_ptr<ViewController> selectedViewController() const { return selected_.lock(); }
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    // What a tap on a tab's button does (drivers tap the button itself).
    void selectByUser(int64_t index);

    const std::shared_ptr<TabBar>& tabBar() const;
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<TabBarControllerDelegate>& delegate) { delegate_ = delegate; }

    // How much of the selected screen's space the bar covers (0 while hidden).
    double tabBarOverlap() const;
    // Shows or hides the bar by the selected navigation stack's screens.
    void updateTabBarVisibility();
    // A tab's bar item was replaced.
    void childTabBarItemDidChange();

    void loadView() override;
    std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const override {
        return selectedViewController();
    }
    std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const override {
        return selectedViewController();
    }

protected:
    TabBarController();

    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;
    bool childrenAppearByWindowMoves() const override { return false; }
    void prepareContainedViews() override;
    void layoutContainedViews() override;

private:
    void select(const std::shared_ptr<ViewController>& controller);
    void installSelectedView();
    void syncBarItems();
    Rect contentFrameFor(const ViewController& controller) const;

    struct BarAdapter;
    mutable std::shared_ptr<BarAdapter> barAdapter_;
    mutable std::shared_ptr<TabBar> tabBar_;
    std::weak_ptr<ViewController> selected_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

} // namespace platform::ui
