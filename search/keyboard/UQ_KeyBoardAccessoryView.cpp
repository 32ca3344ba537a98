/*
 * Lays out the bar with its hide button at the right end and routes a tap on that button to
 * whoever can end the editing. The receivers are held weakly and looked up at the time of the tap,
 * so they may be set after the bar is made or go away before it.
 */
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/CALayer+UQ_KeyBoard.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"
#include "search/keyboard/UITextField+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardAccessoryViewDelegate.h"

namespace ui = platform::ui;
using NUV_HexToUIColor::nuv_colorWithHexString;

namespace {
// Tags of the bar's buttons count from here.
constexpr int64_t kFirstButtonTag = 34923;
} // namespace

void UQ_KeyBoardAccessoryView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    const double w = frame.size.width;
    const double h = frame.size.height;
    setBackgroundColor(nuv_colorWithHexString("f8f9fb"));
    UQ_KeyBoard::uq_addBoardPosition(*layer(), 1, kLineWidth, nuv_colorWithHexString("afb1b4"));
    rightButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Starts below the bar's top 0.5 points, so a 375 × 44 bar gets a button at x = 299, y = 0.5,
    // sized 76 × 43.5.
    rightButton_->setFrame({w - kRightButtonWidth, kLineWidth, kRightButtonWidth, h - kLineWidth});
    rightButton_->setTag(kRightButtonTag);
    rightButton_->setImage(UQ_KeyBoard::uq_kbHiddenImage(), ui::ControlStateNormal);
    UQ_KeyBoard::uq_addBoardPosition(*rightButton_->layer(), 3, kLineWidth, nuv_colorWithHexString("e7eaf0"));
    rightButton_->addTarget(sharedAs<UQ_KeyBoardAccessoryView>(), &UQ_KeyBoardAccessoryView::hidenKeyboard,
                            ui::ControlEventTouchUpInside);
    addSubview(rightButton_);
}

// Keeps the right edge on the bar's edge: width 100 on a 375-point bar gives x = 275. Call it only
// after initWithFrame, which creates the button.
void UQ_KeyBoardAccessoryView::setRightButtonWidth(double width) {
    const auto size = bounds().size;
    rightButton_->setFrame({size.width - width, 0, width, size.height});
}

// A living delegate wins even if it leaves keyboardViewEndEdit at its empty default; the field is
// tried only without one. With neither, the tap does nothing.
void UQ_KeyBoardAccessoryView::hidenKeyboard(ui::Button&) {
    if (auto target = delegate.lock())
        target->keyboardViewEndEdit();
    else if (auto field = fieldDelegate.lock())
        UQ_KeyBoard::keyboardViewEndEdit(*field);
}

void UQ_KeyBoardAccessoryView::clickAction(ui::Button& sender) {
    if (auto target = delegate.lock()) target->keyboarAccessoryView(*this, sender.tag() - kFirstButtonTag);
}
