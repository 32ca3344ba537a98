#pragma once

#include "platform/ui/BarAppearance.h"
#include "platform/ui/View.h"

#include <map>
#include <string>

namespace platform {
class Image;
struct TextAttributes;
} // namespace platform

namespace platform::ui {

class BarBackgroundView;
class BarButtonItem;
class NavigationBar;
class NavigationButton;
class NavigationItem;
class NavigationTitleView;

// Asked before and told after the bar's item stack changes; the back button asks shouldPopItem.
class NavigationBarDelegate {
public:
    virtual ~NavigationBarDelegate() = default;
    virtual bool navigationBarShouldPushItem(NavigationBar& /*bar*/, NavigationItem& /*item*/) { return true; }
    virtual void navigationBarDidPushItem(NavigationBar& /*bar*/, NavigationItem& /*item*/) {}
    virtual bool navigationBarShouldPopItem(NavigationBar& /*bar*/, NavigationItem& /*item*/) { return true; }
    virtual void navigationBarDidPopItem(NavigationBar& /*bar*/, NavigationItem& /*item*/) {}
};

// The bar at the top of a navigation stack. It shows its top item: the back button (a chevron with the previous
// item's back title) unless the item hides it or has left items that replace it, the left items from the left
// edge, the right items from the right edge, and the title view or the title centred between them. Custom views
// of items become the bar's subviews as they are, centred vertically; title, image and system items get a button.
// The background (image for the default metrics, or colour) reaches up under the status bar, with the shadow
// line below the bar.
class NavigationBar : public View {
    APP_OBJECT(NavigationBar, View, "UINavigationBar")

public:
    static constexpr double kHeight = 44;
    // The toolkit's spacing between items and its margin at the bar's edges (20 points on 414-point screens).
    static constexpr double kItemSpacing = 8;
    static double edgeMargin(double barWidth) { return barWidth >= 414 ? 20 : 16; }
    // How far a bar as wide as the screen keeps its items in from each side: the notch's band on a notch screen
    // turned on its side, else nothing.
    static double sideInset(double barWidth);

    ~NavigationBar() override;
    void initWithFrame(const Rect& frame) override;

    // The item stack.
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(const std::vector<std::shared_ptr<NavigationItem>>& items, bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;
    void pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated);
    std::shared_ptr<NavigationItem> popNavigationItemAnimated(bool animated);
    std::shared_ptr<NavigationBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<NavigationBarDelegate>& delegate) { delegate_ = delegate; }

    // Look.
    BarStyle barStyle() const { return look_.barStyle; }
    void setBarStyle(BarStyle style);
    bool translucent() const { return look_.translucent; }
    void setTranslucent(bool translucent);
    const std::optional<Color>& barTintColor() const { return look_.barTintColor; }
    void setBarTintColor(const std::optional<Color>& color);
    std::shared_ptr<Image> backgroundImageForBarMetrics(BarMetrics metrics) const {
        return look_.backgroundImage(metrics);
    }
    void setBackgroundImage(const std::shared_ptr<Image>& image, BarMetrics metrics);
    // Null: the default hairline; an image of size zero: no line.
    const std::shared_ptr<Image>& shadowImage() const { return look_.shadowImage; }
    void setShadowImage(const std::shared_ptr<Image>& image);
    // Null: bold 17-point system font in black (white on a black bar).
    const std::shared_ptr<const TextAttributes>& titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(const TextAttributes& attributes);
    void clearTitleTextAttributes();

    // What the bar shows now (after its layout): the back button, when shown, and the title.
    bool showsBackButton() const;
    std::string backButtonTitle() const;
    std::shared_ptr<NavigationButton> backButton() const;
    std::shared_ptr<NavigationTitleView> titleLabel() const { return titleLabel_; }
    // The view that shows an item of the top item (its custom view or its button); null when not shown.
    std::shared_ptr<View> viewForItem(const BarButtonItem& item) const;
    // What the back button does: asks the delegate, then pops the top item.
    void goBack();

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void tintColorDidChange() override;

protected:
    NavigationBar();

private:
    void adopt(const std::shared_ptr<NavigationItem>& item);
    std::shared_ptr<View> viewFor(const std::shared_ptr<BarButtonItem>& item);
    void updateBackground();

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::weak_ptr<NavigationBarDelegate> delegate_;
    BarAppearance look_;
    std::shared_ptr<const TextAttributes> titleTextAttributes_;

    std::shared_ptr<BarBackgroundView> background_;
    std::shared_ptr<NavigationTitleView> titleLabel_;
    std::shared_ptr<NavigationButton> backButton_;
    // Buttons made for items, kept while their item is shown so a button keeps its identity across layouts.
    std::map<const BarButtonItem*, std::shared_ptr<NavigationButton>> buttons_;
    std::vector<std::shared_ptr<View>> itemViews_;
};

} // namespace platform::ui
