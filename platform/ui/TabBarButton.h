#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

class TabBar;
class TabBarItem;

// The button a tab bar shows for one item: the item's image (its selected image while selected) above its title,
// both moved by the item's insets and title offset, the title in the item's attributes for the state (else the
// bar's tint while selected and grey otherwise), and the item's badge at the image's top right. A tap selects the
// item through the bar.
class TabBarButton : public Control {
    APP_OBJECT(TabBarButton, Control, "UITabBarButton")

public:
    std::shared_ptr<TabBarItem> item() const { return item_.lock(); }
    // Where the image, title and badge go in the button (after the item's insets and offset).
    Rect imageFrame() const;
    Rect titleFrame() const;
    Rect badgeFrame() const; // empty without a badge

    void drawRect(const Rect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

protected:
    TabBarButton() = default;
    // create(item, bar): the button of the item in the bar.
    void init(const std::shared_ptr<TabBarItem>& item, const std::shared_ptr<TabBar>& bar);

    void stateDidChange() override { setNeedsDisplay(); }

private:
    std::weak_ptr<TabBarItem> item_;
    std::weak_ptr<TabBar> bar_;
};

} // namespace platform::ui
