#pragma once

#include "platform/ui/BarAppearance.h"
#include "platform/ui/View.h"

namespace platform {
class Image;
}

namespace platform::ui {

class BarBackgroundView;
class TabBar;
class TabBarButton;
class TabBarItem;

// Told when the person taps an item; shouldSelect may refuse the tap. Programmatic selection tells nobody.
class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    virtual bool tabBarShouldSelectItem(TabBar& /*bar*/, TabBarItem& /*item*/) { return true; }
    virtual void tabBarDidSelectItem(TabBar& /*bar*/, TabBarItem& /*item*/) {}
};

// The bar of a tab bar controller: one button per item, side by side in equal widths, the selected one in the
// bar's tint. The bar is 49 points high, plus the home-indicator area on a notch screen; its background (image
// or colour) has its shadow line along the top. Subviews the app adds stay above the buttons.
class TabBar : public View {
    APP_OBJECT(TabBar, View, "UITabBar")

public:
    static constexpr double kContentHeight = 49;
    // The bar's height on the current screen.
    static double barHeight();

    // Defaults for every tab bar not set on the bar itself (the app's theme), for the launch.
    struct Appearance {
        std::optional<Color> tintColor;
        std::optional<Color> barTintColor;
        std::optional<Color> unselectedItemTintColor;
        std::shared_ptr<Image> backgroundImage;
        std::shared_ptr<Image> shadowImage;
    };
    static Appearance& appearance();

    ~TabBar() override;
    void initWithFrame(const Rect& frame) override;

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(const std::vector<std::shared_ptr<TabBarItem>>& items, bool animated = false);
    std::shared_ptr<TabBarItem> selectedItem() const { return selectedItem_.lock(); }
    void setSelectedItem(const std::shared_ptr<TabBarItem>& item);
    std::shared_ptr<TabBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<TabBarDelegate>& delegate) { delegate_ = delegate; }

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    bool translucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    std::optional<Color> barTintColor() const;
    void setBarTintColor(const std::optional<Color>& color);
    std::optional<Color> unselectedItemTintColor() const;
    void setUnselectedItemTintColor(const std::optional<Color>& color);
    std::shared_ptr<Image> backgroundImage() const;
    void setBackgroundImage(const std::shared_ptr<Image>& image);
    // Null: the default hairline; an image of size zero: no line.
    std::shared_ptr<Image> shadowImage() const;
    void setShadowImage(const std::shared_ptr<Image>& image);
    const std::shared_ptr<Image>& selectionIndicatorImage() const { return selectionIndicatorImage_; }
    void setSelectionIndicatorImage(const std::shared_ptr<Image>& image) { selectionIndicatorImage_ = image; }

    // The button that shows the item; null for an item not in the bar.
    std::shared_ptr<TabBarButton> buttonForItem(const TabBarItem& item) const;
    // A person tapped the item's button: the delegate may refuse, else the item is selected and the delegate told.
    void itemTapped(const std::shared_ptr<TabBarItem>& item);

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void didMoveToWindow() override;

protected:
    TabBar();

private:
    void updateBackground();
    void updateSelection();

    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::vector<std::shared_ptr<TabBarButton>> buttons_;
    std::weak_ptr<TabBarItem> selectedItem_;
    std::weak_ptr<TabBarDelegate> delegate_;
    BarStyle barStyle_ = BarStyle::Default;
    bool translucent_ = true;
    std::optional<Color> barTintColor_;
    std::optional<Color> unselectedItemTintColor_;
    std::shared_ptr<Image> backgroundImage_;
    std::shared_ptr<Image> shadowImage_;
    bool shadowImageSet_ = false;
    std::shared_ptr<Image> selectionIndicatorImage_;
    std::shared_ptr<BarBackgroundView> background_;
    std::optional<Color> appliedAppearanceTint_;
};

} // namespace platform::ui
