#pragma once

#include "platform/ui/Control.h"

#include <optional>

namespace platform::ui {

// An on/off switch, always 51 × 31 points. A tap flips it and sends value changed; setOn from code sends
// nothing.
class Switch : public Control {
    APP_OBJECT(Switch, Control, "UISwitch")

public:
    static constexpr Size kSize{51, 31};
    void initWithFrame(const Rect& frame) override;

    bool on() const { return on_; }
    void setOn(bool on, bool animated = false);
    const std::optional<Color>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(const std::optional<Color>& color);
    const std::optional<Color>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(const std::optional<Color>& color);

    void setFrame(const Rect& frame) override;
    Size sizeThatFits(Size /*size*/) const override { return kSize; }
    void endTrackingWithTouch(const Touch* touch, const Event* event) override;
    void drawRect(const Rect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

protected:
    Switch() = default;

    void stateDidChange() override { setNeedsDisplay(); }

private:
    bool on_ = false;
    std::optional<Color> onTintColor_;
    std::optional<Color> thumbTintColor_;
};

} // namespace platform::ui
