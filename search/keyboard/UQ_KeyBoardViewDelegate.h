#pragma once

#include "search/keyboard/UQ_KeyBoardNumberViewDelegate.h"

#include <string>

namespace platform::ui {
class Button;
}
class UQ_KeyBoardView;

// What the input keyboard reports to its owner, on the main thread; every method optional. The keyboard edits its
// field itself, and the field's own change events do not fire: owners learn of changes through changeText.
class UQ_KeyBoardViewDelegate : public UQ_KeyBoardNumberViewDelegate {
public:
    // A key that enters text (its normal title), before the text is added; also a refused ".".
    virtual void keyBoardViewInputItemClick(platform::ui::Button& /*item*/) {}
    // The field's text after every change the keyboard made.
    virtual void keyBoardView(UQ_KeyBoardView& /*keyBoardView*/, const std::string& /*changeText*/) {}
    // Delete was tapped, before the last character goes.
    virtual void keyBoardViewShouldClear(UQ_KeyBoardView& /*keyBoardView*/) {}
    // Confirm was tapped, after the field ended editing.
    virtual void keyBoardViewShouldConfirm(UQ_KeyBoardView& /*keyBoardView*/) {}
};
