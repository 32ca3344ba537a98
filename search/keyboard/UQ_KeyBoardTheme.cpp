/*
 * Fills in the default colour set that a keyboard falls back on when its owner supplies no theme.
 */
#include "search/keyboard/UQ_KeyBoardTheme.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"

// Sets all fourteen colours, so a getter has a chosen value as soon as init has run; a colour
// added to the class needs its line here too.
void UQ_KeyBoardTheme::init() {
    keyBoardBackgroundColor_ = platform::Color::rgba(0.7725, 0.7804, 0.8314);
    keyBoardInputButtonColor_ = platform::Color::whiteColor();
    keyBoardInputButtonPressDownColor_ = platform::Color::rgba(0.7647, 0.7882, 0.8078);
    // The same value as the normal confirm colour below, so the two states look alike until an
    // owner sets one of them.
    keyBoardConfirmButtonPressDownColor_ = NUV_HexToUIColor::nuv_colorWithHexString("ff3d00");
    keyBoardConfirmButtonColor_ = NUV_HexToUIColor::nuv_colorWithHexString("ff3d00");
    numberBoardControlButtonColor_ = platform::Color::rgba(0.7843, 0.8, 0.8471);
    numberBoardControlButtonPressColor_ = platform::Color::whiteColor();
    numberBoardBackGroundColor_ = platform::Color::rgba(0.6, 0.6039, 0.6078);
    numberBoardBlankItemBackgroundColor_ = NUV_HexToUIColor::nuv_colorWithHexString("f8f9fb");
    symbolBoardControlColor_ = platform::Color::rgba(0.6039, 0.6353, 0.6863);
    symbolBoardControlPressDownColor_ = platform::Color::whiteColor();
    characterBoardContrlColor_ = platform::Color::rgba(0.6039, 0.6353, 0.6863);
    characterBoardControlPressColor_ = platform::Color::whiteColor();
    characterBoardInputButtonPressDownColor_ = platform::Color::rgba(0.0588, 0.3647, 0.7529);
}
