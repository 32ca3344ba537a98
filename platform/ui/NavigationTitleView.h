#pragma once

#include "platform/ui/View.h"

#include <string>

namespace platform {
struct TextAttributes;
}

namespace platform::ui {

// The title a navigation bar shows for its top item when the item has no title view: one line, centred,
// in the bar's title text attributes (bold 17-point system font by default), shortened with "…" when too wide.
class NavigationTitleView : public View {
    APP_OBJECT(NavigationTitleView, View, "UINavigationItemView")

public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // Null: the default attributes.
    void setAttributes(const std::shared_ptr<const TextAttributes>& attributes, const Color& defaultColor);

    Size sizeThatFits(Size size) const override;
    void drawRect(const Rect& rect) override;

protected:
    NavigationTitleView() = default;
    // create(): an empty title that takes no touches.
    void init();

private:
    TextAttributes attributes() const;

    std::string text_;
    std::shared_ptr<const TextAttributes> attributes_;
    Color defaultColor_ = Color::blackColor();
};

} // namespace platform::ui
