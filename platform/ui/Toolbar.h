#pragma once

#include "platform/ui/BarAppearance.h"
#include "platform/ui/View.h"

#include <map>

namespace platform {
class Image;
}

namespace platform::ui {

class BarBackgroundView;
class BarButtonItem;
class NavigationButton;

// A bar of bar button items, 44 points high: items in order from the left margin, fixed spaces taking their width,
// flexible spaces sharing what is left (so one flexible space pushes the items after it to the right edge).
// Custom views of items become the bar's subviews as they are; title, image and system items get a button that
// sends the item's action.
class Toolbar : public View {
    APP_OBJECT(Toolbar, View, "UIToolbar")

public:
    static constexpr double kHeight = 44;

    ~Toolbar() override;
    void initWithFrame(const Rect& frame) override;

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool animated = false);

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
    // Null: the default hairline along the top; an image of size zero: none.
    const std::shared_ptr<Image>& shadowImage() const { return look_.shadowImage; }
    void setShadowImage(const std::shared_ptr<Image>& image);

    // The view that shows the item (its custom view or its button); null when not shown.
    std::shared_ptr<View> viewForItem(const BarButtonItem& item) const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

protected:
    Toolbar();

private:
    void updateBackground();

    std::vector<std::shared_ptr<BarButtonItem>> items_;
    BarAppearance look_;
    std::shared_ptr<BarBackgroundView> background_;
    // Buttons made for items, kept while their item is in the bar so a button keeps its identity across layouts.
    std::map<const BarButtonItem*, std::shared_ptr<NavigationButton>> buttons_;
    std::vector<std::shared_ptr<View>> itemViews_;
};

} // namespace platform::ui
