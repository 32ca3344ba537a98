#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizerDelegate.h"

#include <memory>
#include <optional>

namespace platform::ui {
class PanGestureRecognizer;
class TapGestureRecognizer;
} // namespace platform::ui

// An on/off switch drawn from plain views: the on track below the off track, a round thumb on top. A tap or a
// drag slides the thumb; the state changes, and value-changed is sent, only when the thumb's slide completes.
// setOn moves at once and sends nothing. The geometry is fixed by the frame the switch is made with.
class NUV_Switch : public platform::ui::Control, public platform::ui::GestureRecognizerDelegate {
    APP_OBJECT(NUV_Switch, platform::ui::Control)

public:
    void initWithFrame(const platform::Rect& frame) override;

    bool isOn() const { return on_; }
    virtual void setOn(bool on);

    // 0 round, 1 rounded rectangle, 2 square; any other value is kept and changes nothing.
    int shape() const { return shape_; }
    void setShape(int shape);
    bool shadow() const { return shadow_; }
    void setShadow(bool shadow);

    const std::optional<platform::Color>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(const std::optional<platform::Color>& color);
    // The off track's colour; it stands in for the view's own tint colour.
    const std::optional<platform::Color>& tintColor() const { return tintColor_; }
    void setTintColor(const std::optional<platform::Color>& color);
    const std::optional<platform::Color>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(const std::optional<platform::Color>& color);
    // Track borders: 1.75 points in the colour, none without one.
    const std::optional<platform::Color>& onTintBorderColor() const { return onTintBorderColor_; }
    void setOnTintBorderColor(const std::optional<platform::Color>& color);
    const std::optional<platform::Color>& tintBorderColor() const { return tintBorderColor_; }
    void setTintBorderColor(const std::optional<platform::Color>& color);

    const std::shared_ptr<platform::ui::View>& thumbView() const { return thumbView_; }
    const std::shared_ptr<platform::ui::View>& onBackgroundView() const { return onBackgroundView_; }
    const std::shared_ptr<platform::ui::View>& offBackgroundView() const { return offBackgroundView_; }

    // The steps of a user toggle: slide the thumb to the point (its centre), then take the state.
    void animateToDestination(platform::Point centerPoint, double duration, bool on);
    void updateSwitch(bool on);
    void handleBgTap(platform::ui::TapGestureRecognizer& recognizer);
    void handlePan(platform::ui::PanGestureRecognizer& recognizer);

protected:
    NUV_Switch() = default;

    // Thumb centre x in either state.
    double offPosition() const;
    double onPosition() const;

private:
    void setupUI();
    static void setBorder(platform::ui::View& track, const std::optional<platform::Color>& color);

    bool on_ = false;
    int shape_ = 0;
    bool shadow_ = false;
    std::optional<platform::Color> onTintColor_;
    std::optional<platform::Color> tintColor_;
    std::optional<platform::Color> thumbTintColor_;
    std::optional<platform::Color> onTintBorderColor_;
    std::optional<platform::Color> tintBorderColor_;
    std::shared_ptr<platform::ui::View> onBackgroundView_;
    std::shared_ptr<platform::ui::View> offBackgroundView_;
    std::shared_ptr<platform::ui::View> thumbView_;
};
