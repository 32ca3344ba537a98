/*
 * Draws a switch from four subviews: a backing, a sliding block and two labels. createUI builds
 * them during initWithFrame, and the setters use them without a check, so initialisation must come
 * first. Later state changes go through setBOn, which stores the flag and has changeSwitchStatus
 * move the block and swap the label colours; a touch takes that same path and then informs the
 * delegate.
 */
#include "widgets/NUV_FontSwitch.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "skin/NUV_Skin.h"
#include "widgets/NUV_FontSwitchDelegate.h"
#include "widgets/UILabel+NUV_Category.h"

using platform::Color;
using platform::Rect;
using platform::ui::View;

namespace {

std::shared_ptr<platform::ui::Label> segmentLabel(const Rect& frame) {
    auto label = NUV_Category::nuv_createLable(frame, "", platform::TextAlignment::Center, std::nullopt, std::nullopt,
                                               Color::clearColor());
    label->setUserInteractionEnabled(false);
    return label;
}

void round(View& view, double radius) {
    auto& layer = *view.layer();
    layer.setCornerRadius(radius);
    layer.setShouldRasterize(true);
    // A rasterised layer is drawn into a bitmap at scale 1 by default, which would look blurred on
    // a denser screen.
    layer.setRasterizationScale(platform::ui::Screen::main().scale());
}

} // namespace

void NUV_FontSwitch::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    createUI(frame);
    // The block already sits on the left.
    bOn_ = true;
}

void NUV_FontSwitch::createUI(const Rect& frame) {
    const double W = frame.size.width, H = frame.size.height;
    // The contents sit 1.5 points inside each edge, so a width of 103 leaves two halves of 50, the
    // right one starting at 51.5.
    const double half = (W - 3) / 2;
    backView_ = View::create(Rect{1.5, 1.5, W - 3, H - 3});
    // Interaction is off here and on the other subviews so that a touch lands on the switch
    // itself, whose touchesBegan does the flip.
    backView_->setUserInteractionEnabled(false);
    switchBlock_ = View::create(Rect{1.5, 1.5, half, H - 3});
    switchBlock_->setUserInteractionEnabled(false);
    leftLabel_ = segmentLabel({1.5, 1.5, half, H - 3});
    rightLabel_ = segmentLabel({1.5 + half, 1.5, half, H - 3});
    // Added back to front: the labels come last, or the block would cover the selected text.
    addSubview(backView_);
    addSubview(switchBlock_);
    addSubview(leftLabel_);
    addSubview(rightLabel_);
}

void NUV_FontSwitch::changeSwitchStatus(bool on) {
    const Color skin = NUV_Skin::color("NavigationBar_Color_SwithBackground").value_or(Color::blackColor());
    const Color tint = tintColor_.value_or(Color::blackColor());
    const double W = frame().size.width, H = frame().size.height;
    const double half = (W - 3) / 2;
    switchBlock_->setFrame(Rect{on ? 1.5 : 1.5 + half, 1.5, half, H - 3});
    // The selected label lies on the tint-coloured block, so it takes the skin colour; in the tint
    // it would vanish into the block.
    leftLabel_->setTextColor(on ? skin : tint);
    rightLabel_->setTextColor(on ? tint : skin);
}

void NUV_FontSwitch::setBOn(bool on) {
    bOn_ = on;
    changeSwitchStatus(on);
}

void NUV_FontSwitch::setTintColor(const std::optional<Color>& color) {
    tintColor_ = color;
    setBackgroundColor(color);
    switchBlock_->setBackgroundColor(color);
    // The unselected label is coloured from tintColor_, so the colours are redone after the new
    // value is stored, with the state unchanged.
    changeSwitchStatus(bOn_);
}

void NUV_FontSwitch::setBackColor(const std::optional<Color>& color) {
    backColor_ = color;
    backView_->setBackgroundColor(color);
}

void NUV_FontSwitch::setStr(const std::string& text) {
    str_ = text;
    leftLabel_->setText(text);
    rightLabel_->setText(text);
}

void NUV_FontSwitch::setLeftFontSize(double size) {
    leftFontSize_ = size;
    leftLabel_->setFont(platform::Font::systemFont(size));
}

void NUV_FontSwitch::setRightFontSize(double size) {
    rightFontSize_ = size;
    rightLabel_->setFont(platform::Font::systemFont(size));
}

void NUV_FontSwitch::setBNeedCorner(bool needCorner) {
    bNeedCorner_ = needCorner;
    const std::shared_ptr<View> inner[] = {backView_, switchBlock_, leftLabel_, rightLabel_};
    if (!needCorner) {
        for (const auto& view : inner) view->layer()->setCornerRadius(0);
        return;
    }
    // Half the height gives round ends: a switch 31 high gets 15.5, and its inner views, 28 high,
    // get 14. The radii come from the frames at the time of this call.
    round(*this, frame().size.height / 2);
    for (const auto& view : inner) round(*view, view->frame().size.height / 2);
}

void NUV_FontSwitch::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*) {
    // The delegate's callback may release the last outside owner of the switch; this reference
    // keeps it alive until the method returns.
    auto keep = shared_from_this();
    setBOn(!bOn_);
    auto listener = delegate.lock();
    if (listener && listener->respondsToFontSwitchStatusChange()) listener->NUV_FontSwitchStatusChange(bOn_);
}

// The flip is already complete at touch-down, so the later phases of the touch have nothing to do.
void NUV_FontSwitch::touchesMoved(const platform::ui::TouchSet&, const platform::ui::Event*) {}

void NUV_FontSwitch::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event*) {}

void NUV_FontSwitch::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event*) {}
