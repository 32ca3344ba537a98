#pragma once

#include "widgets/NUV_Switch.h"

#include <string>

namespace platform::ui {
class Label;
}

// The push-settings switch: "ON" or "OFF" on the thumb, and the whole track and the thumb text in the state's
// colour (blue on, grey off).
class NUV_Switch_Push : public NUV_Switch {
    APP_OBJECT(NUV_Switch_Push, NUV_Switch)

public:
    void initWithFrame(const platform::Rect& frame) override;

    void setOn(bool on) override;

    const std::shared_ptr<platform::ui::Label>& thumbLabel() const { return thumbLabel_; }
    const std::string& thumbLabelText() const { return thumbLabelText_; }
    void setThumbLabelText(const std::string& text);
    // A new colour paints the thumb text at once, whatever the state; the next state change repaints by state.
    const std::optional<platform::Color>& thumbText_OnColor() const { return thumbText_OnColor_; }
    void setThumbText_OnColor(const std::optional<platform::Color>& color);
    const std::optional<platform::Color>& thumbText_OffColor() const { return thumbText_OffColor_; }
    void setThumbText_OffColor(const std::optional<platform::Color>& color);

protected:
    NUV_Switch_Push() = default;

private:
    void setUpInterface();
    std::optional<platform::Color> stateColor() const;
    void paintThumbText(const std::optional<platform::Color>& color);

    std::shared_ptr<platform::ui::Label> thumbLabel_;
    std::string thumbLabelText_;
    std::optional<platform::Color> thumbText_OnColor_;
    std::optional<platform::Color> thumbText_OffColor_;
};
