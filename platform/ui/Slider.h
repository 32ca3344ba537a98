/*
 * Declares a control that holds a float in a range and draws itself from that value, its tints and
 * its thumb images. Code changes the value through setValue and the range setters, and a touch
 * changes it through the three tracking overrides, which share moved_ and grabOffset_ for the
 * length of one drag.
 */
#pragma once

#include "platform/ui/Control.h"

#include <map>
#include <memory>
#include <optional>

namespace platform {
class Image;
}

namespace platform::ui {

// A thumb on a track between a minimum and a maximum value. Dragging the thumb moves the value (sending value
// changed on every move while continuous, else once at the end); setValue from code sends nothing.
class Slider : public Control {
    // Tints left unset are resolved while drawing, so the minimum track follows the current tint
    // colour.
    APP_OBJECT(Slider, Control, "UISlider")

public:
    static constexpr double kThumbSize = 28;

    float value() const { return value_; }
    // Clamped to the range.
    void setValue(float value, bool animated = false);
    float minimumValue() const { return minimum_; }
    void setMinimumValue(float value);
    float maximumValue() const { return maximum_; }
    void setMaximumValue(float value);
    bool continuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    const std::optional<Color>& minimumTrackTintColor() const { return minimumTrackTint_; }
    void setMinimumTrackTintColor(const std::optional<Color>& color);
    const std::optional<Color>& maximumTrackTintColor() const { return maximumTrackTint_; }
    void setMaximumTrackTintColor(const std::optional<Color>& color);
    const std::optional<Color>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const std::optional<Color>& color);
    void setThumbImage(const std::shared_ptr<Image>& image, unsigned state);
    std::shared_ptr<Image> thumbImageForState(unsigned state) const;
    std::shared_ptr<Image> currentThumbImage() const { return thumbImageForState(state()); }

    // Drawing and hit testing go through both rectangles. valueAt uses the track but reverses the
    // base thumb formula on its own, so an override has to keep that mapping for drags to follow
    // the finger.
    virtual Rect trackRectForBounds(const Rect& bounds) const;
    virtual Rect thumbRectForBounds(const Rect& bounds, const Rect& trackRect, float value) const;

    Size sizeThatFits(Size size) const override;
    bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
    bool continueTrackingWithTouch(const Touch& touch, const Event* event) override;
    void endTrackingWithTouch(const Touch* touch, const Event* event) override;
    void drawRect(const Rect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

    void initWithFrame(const Rect& frame) override;

protected:
    Slider() = default;

    // The thumb image is chosen by state, so a new state may need another picture.
    void stateDidChange() override { setNeedsDisplay(); }

private:
    Size thumbSize() const;
    float valueAt(double x) const;

    float value_ = 0;
    // The setters move the other bound along rather than let the minimum exceed the maximum.
    float minimum_ = 0;
    float maximum_ = 1;
    bool continuous_ = true;
    // Cleared when a touch begins and set once the drag changes the value.
    bool moved_ = false;
    double grabOffset_ = 0;
    std::optional<Color> minimumTrackTint_;
    std::optional<Color> maximumTrackTint_;
    std::optional<Color> thumbTint_;
    // Keyed by the full state bits; setting a null image removes the entry.
    std::map<unsigned, std::shared_ptr<Image>> thumbImages_;
};

} // namespace platform::ui
