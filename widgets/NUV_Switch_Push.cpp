#include "widgets/NUV_Switch_Push.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "widgets/UILabel+NUV_Category.h"

using platform::Color;

namespace {

Color rgb(int r, int g, int b) { return Color::rgba(r / 255.0, g / 255.0, b / 255.0); }

const char* stateText(bool on) { return on ? "ON" : "OFF"; }

} // namespace

void NUV_Switch_Push::initWithFrame(const platform::Rect& frame) {
    NUV_Switch::initWithFrame(frame);
    setUpInterface();
}

void NUV_Switch_Push::setUpInterface() {
    // Deep enough that the state text reads on the white thumb (at least 4.5:1).
    thumbText_OnColor_ = rgb(0, 112, 204);
    thumbText_OffColor_ = rgb(117, 117, 117);

    const double H = frame().size.height;
    thumbLabel_ =
        NUV_Category::nuv_createLable({-2, -2, H + 4, H + 4}, stateText(isOn()), platform::TextAlignment::Center,
                                      platform::Font::systemFont(13), stateColor(), Color::clearColor());
    thumbView()->addSubview(thumbLabel_);

    setThumbLabelText(stateText(isOn()));
    setOnTintColor(stateColor());
    NUV_Switch::setTintColor(stateColor());
}

std::optional<Color> NUV_Switch_Push::stateColor() const { return isOn() ? thumbText_OnColor_ : thumbText_OffColor_; }

void NUV_Switch_Push::paintThumbText(const std::optional<Color>& color) {
    // A label without a colour shows the default black text.
    if (thumbLabel_) thumbLabel_->setTextColor(color.value_or(Color::blackColor()));
}

void NUV_Switch_Push::setOn(bool on) {
    NUV_Switch::setOn(on);
    // The base set-up turns the switch off before this class has made its label and chosen its colours.
    setThumbLabelText(stateText(on));
    paintThumbText(stateColor());
    setOnTintColor(stateColor());
    NUV_Switch::setTintColor(stateColor());
}

void NUV_Switch_Push::setThumbLabelText(const std::string& text) {
    thumbLabelText_ = text;
    if (thumbLabel_) thumbLabel_->setText(text);
}

void NUV_Switch_Push::setThumbText_OnColor(const std::optional<Color>& color) {
    if (color == thumbText_OnColor_) return;
    thumbText_OnColor_ = color;
    paintThumbText(color);
}

void NUV_Switch_Push::setThumbText_OffColor(const std::optional<Color>& color) {
    if (color == thumbText_OffColor_) return;
    thumbText_OffColor_ = color;
    paintThumbText(color);
}
