/*
 * Builds a small bar with one button for hiding the keyboard. init decides who receives the
 * button's tap; when it is the bar, buttonAction and touchesBegan both end in resignServedField.
 */
#include "search/keyboard/NUV_keyBoardAccessoryView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace ui = platform::ui;

double NUV_keyBoardAccessoryView::barLeft(double width, double fromRight) {
    // With a width of 375, fromRight of 70 and no band, the bar starts at 305.
    return width - fromRight - ui::Screen::main().notchSideBand(width);
}

void NUV_keyBoardAccessoryView::init(const platform::Rect& frame, const std::shared_ptr<platform::Object>& served) {
    initWithFrame(frame);
    setBackgroundColor(platform::Color::clearColor());
    supView_ = served;
    std::shared_ptr<ButtonActionTarget> target = sharedAs<NUV_keyBoardAccessoryView>();
    // For a view controller the cast replaces the bar as target, so one that is not a
    // ButtonActionTarget leaves the target null.
    if (std::dynamic_pointer_cast<ui::ViewController>(served))
        target = std::dynamic_pointer_cast<ButtonActionTarget>(served);
    auto area = bounds();
    area.origin.y -= 4;
    button_ = NUV_PublicMethod::createButton(area, std::string("keyboardDown"), std::nullopt, kButtonTag, std::nullopt,
                                             std::nullopt, std::nullopt, target);
    addSubview(button_);
}

void NUV_keyBoardAccessoryView::resignServedField() {
    // If the served object is gone or is not a text field, the cast gives null and nothing
    // happens.
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(supView())) field->resignFirstResponder();
}

void NUV_keyBoardAccessoryView::buttonAction(ui::Button& sender) {
    if (sender.tag() == kButtonTag) resignServedField();
}

void NUV_keyBoardAccessoryView::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
    View::touchesBegan(touches, event);
    resignServedField();
}
