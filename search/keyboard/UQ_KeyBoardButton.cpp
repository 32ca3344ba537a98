/*
 * Switches a key's background between two stored colours, either by direct call or through touch
 * events that the key handles as its own target.
 */
#include "search/keyboard/UQ_KeyBoardButton.h"

void UQ_KeyBoardButton::setNormalColor(const platform::Color& color) {
    normalColor = color;
    setBackgroundColor(color);
}

void UQ_KeyBoardButton::paintNormal() { setBackgroundColor(normalColor); }

void UQ_KeyBoardButton::paintPressDown() { setBackgroundColor(pressDownColor); }

void UQ_KeyBoardButton::paintsOnTouch(uint64_t releaseEvents) {
    const auto self = sharedAs<UQ_KeyBoardButton>();
    addTarget(self, &UQ_KeyBoardButton::paintPressDown, platform::ui::ControlEventTouchDown);
    // With 0 no release event is wired, so the pressed colour stays until paintNormal is called.
    if (releaseEvents) addTarget(self, &UQ_KeyBoardButton::paintNormal, releaseEvents);
}
