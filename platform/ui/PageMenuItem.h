#pragma once

#include "platform/ui/Label.h"

#include <functional>

namespace platform::ui {

// One title of a paging controller's menu: its size and colour follow its state, selected or not. A tap sends
// the tap action.
class PageMenuItem : public Label {
    APP_OBJECT(PageMenuItem, Label)
public:
    double normalSize = 15, selectedSize = 18;
    Color normalColor = Color::blackColor(), selectedColor = Color::redColor();
    // The face at a size; the system font when not set.
    std::function<Font(double size)> fontForSize;
    std::function<void(PageMenuItem&)> tapAction;

    bool selected() const { return selected_; }
    void setSelected(bool selected);
    // Applies the state's size and colour again (after a change of sizes, colours or face).
    void refresh();

    void initWithFrame(const Rect& frame) override;

protected:
    PageMenuItem() = default;

private:
    bool selected_ = false;
};

} // namespace platform::ui
