#pragma once

#include "platform/ui/Control.h"

#include <optional>
#include <string>

namespace platform::ui {

class BarButtonItem;

// The button a bar shows for a title, image or system bar button item, and for the back button (a chevron and
// the previous screen's title). It draws its own content in the bar's tint and sends the item's action on touch
// up inside.
class NavigationButton : public Control {
    APP_OBJECT(NavigationButton, Control, "UINavigationButton")

public:
    static constexpr double kBackChevronWidth = 13;

    static std::shared_ptr<NavigationButton> createForItem(const std::shared_ptr<BarButtonItem>& item);
    static std::shared_ptr<NavigationButton> createBackButton(const std::string& title);

    std::shared_ptr<BarButtonItem> item() const { return item_.lock(); }
    bool isBackButton() const { return back_; }
    // The text drawn: the item's title, a system item's name, or the back title.
    std::string titleText() const;
    void setBackTitle(const std::string& title);
    // Draws again after the item changed.
    void itemChanged();

    Size sizeThatFits(Size size) const override;
    void drawRect(const Rect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

    void initWithFrame(const Rect& frame) override;

protected:
    NavigationButton() = default;

    void stateDidChange() override { setNeedsDisplay(); }

private:
    std::weak_ptr<BarButtonItem> item_;
    bool back_ = false;
    std::string backTitle_;
};

} // namespace platform::ui
