/*
 * Builds the letter page from computed frames and turns taps into text or commands for the
 * delegate. Each key carries a tag, and its touch-up-inside arrives in buttonAction, which chooses
 * by that tag. The case lives in bBigEnglish_ and in the letters' titles, and
 * setBigOrSmallForEnglish changes both together. Sliding over the keys goes through isNeedZoom and
 * dismissZoomViewIn instead. The delegate is held weakly, so without one the page still works but
 * reports nothing.
 */
#include "search/keyboard/UQ_KeyBoardCharacterView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardThemeProtocol.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "search/keyboard/UQ_KeyBoardViewSubViewDelegate.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <string>

namespace ui = platform::ui;
using NUV_HexToUIColor::nuv_colorWithHexString;
using platform::Rect;

namespace {

constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// Tags follow the order of kRows: Q to P are 1001 to 1010, A to L 1011 to 1019, then 1020 is shift
// and Z to M are 1021 to 1027. A change to the number of letters in a row has to be matched in the
// tag constants of the header.
constexpr int64_t kFirstLetterTag = 1001;
constexpr const char* kControlColor = "abb2bc";
constexpr double kCornerRadius = 4;

} // namespace

void UQ_KeyBoardCharacterView::init(const Rect& frame, uint64_t type,
                                    const std::weak_ptr<UQ_KeyBoardViewSubViewDelegate>& d) {
    initWithFrame(frame);
    keyBoardType_ = type;
    delegate = d;
    setBackgroundColor(nuv_colorWithHexString("d2d5da"));
    // Without a delegate or a theme the input keys are white, and the pressed colours fall back to
    // the input colour.
    auto theme = d.lock() ? d.lock()->keyBoardTheme() : nullptr;
    const auto inputColor = theme ? theme->keyBoardInputButtonColor() : platform::Color::whiteColor();
    const auto letterPress = theme ? theme->characterBoardInputButtonPressDownColor() : inputColor;
    const auto controlPress = theme ? theme->characterBoardControlPressColor() : inputColor;

    const double w = frame.size.width;
    // One letter step is a tenth of the width, split 64 to 12 into key and gap, so g + f = p. At
    // width 380 that gives p = 38, g = 32, f = 6 and big = 42 for the wide keys.
    const double p = w / 10;
    const double g = p * 64 / 76;
    const double f = p * 12 / 76;
    const double big = g * 21 / 16;
    // The 45 points are 9 above the first row, three gaps of 11 and 3 below the last. At height
    // 221, t is 44 and the rows start at 9, 64, 119 and 174, ending at 218.
    const double t = (frame.size.height - 45) / 4;
    const double u = t + 11;
    auto rowY = [&](int row) { return 9 + row * u; };
    const auto self = sharedAs<UQ_KeyBoardCharacterView>();
    const auto letterFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 23);
    const auto smallFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15);
    // Every key starts with a black title in the letter font; the bottom row replaces the font
    // afterwards.
    auto addKey = [&](const Rect& keyFrame, int64_t tag, const std::optional<std::string>& title,
                      const platform::Color& normal) {
        auto key = UQ_KeyBoardButton::uq_createKeyBoardButton(keyFrame, std::nullopt, std::nullopt, tag, title,
                                                              nuv_colorWithHexString("000000"), letterFont, self,
                                                              &UQ_KeyBoardCharacterView::buttonAction);
        key->setNormalColor(normal);
        UQ_KeyBoard::uq_setCornerRadio(*key, kCornerRadius);
        addSubview(key);
        return key;
    };
    // At width 380 the rows start at 3, 22 and 60: the second is centred under the first, and the
    // third begins one step further in to leave room for shift.
    const double rowStart[] = {f / 2, f + g / 2, f + g / 2 + p};
    int64_t tag = kFirstLetterTag;
    for (int row = 0; row < 3; ++row) {
        if (row == 2) {
            shiftButton_ =
                addKey(Rect{f / 2, rowY(2), big, t}, kShiftTag, std::nullopt, nuv_colorWithHexString(kControlColor));
            shiftButton_->pressDownColor = controlPress;
            tag = kShiftTag + 1;
        }
        const std::string letters = kRows[row];
        for (size_t i = 0; i < letters.size(); ++i, ++tag) {
            auto key =
                addKey(Rect{rowStart[row] + p * double(i), rowY(row), g, t}, tag, letters.substr(i, 1), inputColor);
            key->pressDownColor = letterPress;
            key->paintsOnTouch(ui::ControlEventTouchUpInside | ui::ControlEventTouchUpOutside);
        }
    }
    auto deleteKey =
        addKey(Rect{w - big - 3, rowY(2), big, t}, kDeleteTag, std::nullopt, nuv_colorWithHexString(kControlColor));
    deleteKey->setImage(UQ_KeyBoard::uq_kbDeleteImage(), ui::ControlStateNormal);
    deleteKey->pressDownColor = controlPress;
    deleteKey->paintsOnTouch(ui::ControlEventTouchUpInside | ui::ControlEventTouchUpOutside);
    clearButton_ = deleteKey;

    auto numberKey =
        addKey(Rect{f / 2, rowY(3), big, t}, kNumberTag, std::string("123"), nuv_colorWithHexString(kControlColor));
    numberKey->titleLabel()->setFont(smallFont);
    numberKey->pressDownColor = controlPress;
    const std::string switchTitle = type == UQ_KeyBoardView::kTypeAll ? "#+=" : "中文";
    auto switchKey =
        addKey(Rect{3 * f / 2 + big, rowY(3), big, t}, kSwitchTag, switchTitle, nuv_colorWithHexString(kControlColor));
    switchKey->titleLabel()->setFont(smallFont);
    switchKey->pressDownColor = controlPress;
    // At width 380 space runs from 99 to 282, where N ends, and confirm from 288, where M begins,
    // to 377. Changing the letter grid therefore moves both.
    const double spaceX = 5 * f / 2 + 2 * big;
    auto spaceKey =
        addKey(Rect{spaceX, rowY(3), g / 2 + 7 * p - spaceX, t}, kSpaceTag, std::string("space"), inputColor);
    spaceKey->titleLabel()->setFont(smallFont);
    spaceKey->pressDownColor = letterPress;
    spaceKey->paintsOnTouch(ui::ControlEventTouchUpInside | ui::ControlEventTouchUpOutside);
    const double confirmX = g / 2 + 7 * p + f;
    confirmBtn_ = addKey(Rect{confirmX, rowY(3), w - 3 - confirmX, t}, kConfirmTag, std::string("确定"),
                         nuv_colorWithHexString("ff3d00"));
    confirmBtn_->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    confirmBtn_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 14));
    // Has to follow the creation of the keys: it gives shift its first picture and turns the
    // titles, taken in capitals from kRows, to lower case.
    setBigOrSmallForEnglish(false);
}

// Shift's tag lies inside the letter range and has to be left out, or its title would be handled
// as a letter.
bool UQ_KeyBoardCharacterView::isLetter(int64_t tag) {
    return tag >= kFirstLetterTag && tag <= kLastLetterTag && tag != kShiftTag;
}

// Needs shiftButton_ to exist. The titles are rewritten along with the flag because a slide sends
// the title exactly as it stands.
void UQ_KeyBoardCharacterView::setBigOrSmallForEnglish(bool big) {
    bBigEnglish_ = big;
    shiftButton_->setImage(big ? UQ_KeyBoard::uq_kbCharacterBig() : UQ_KeyBoard::uq_kbCharacterSamll(),
                           ui::ControlStateNormal);
    for (const auto& view : subviews()) {
        auto key = std::dynamic_pointer_cast<UQ_KeyBoardButton>(view);
        if (!key || !isLetter(key->tag())) continue;
        const auto title = key->titleForState(ui::ControlStateNormal).value_or("");
        key->setTitle(big ? platform::text::uppercase(title) : platform::text::lowercase(title),
                      ui::ControlStateNormal);
    }
}

void UQ_KeyBoardCharacterView::buttonAction(UQ_KeyBoardButton& sender) {
    auto d = delegate.lock();
    const int64_t tag = sender.tag();
    switch (tag) {
    case kShiftTag:
        if (!bForeverEnglish_) setBigOrSmallForEnglish(!bBigEnglish_);
        return;
    case kNumberTag:
        if (d) d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleNumber);
        // Done even without a delegate, so the page is in lower case when it is shown again.
        setBigOrSmallForEnglish(false);
        return;
    case kSwitchTag:
        if (!d) return;
        // The same key leads to the symbols for the full type and to the system keyboard for the
        // letters and stock code types; for other types it does nothing.
        if (keyBoardType_ == UQ_KeyBoardView::kTypeAll)
            d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleSymbol);
        else if (keyBoardType_ == UQ_KeyBoardView::kTypeLetters || keyBoardType_ == UQ_KeyBoardView::kTypeStockCode)
            d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleSystem);
        return;
    case kConfirmTag:
        setBigOrSmallForEnglish(false);
        if (d) d->keyBoardViewSubViewComfirmBtnClicked(*this, sender);
        return;
    case kDeleteTag:
        sender.paintNormal();
        if (d) d->keyBoardViewSubViewCancleBtnClicked(*this, sender);
        return;
    default: break;
    }
    // Only letters and space get this far. Space has a word as its title, so its text is fixed
    // here and it shows no zoom.
    std::string text = " ";
    if (tag != kSpaceTag) {
        const auto title = sender.titleForState(ui::ControlStateNormal).value_or("");
        text = bBigEnglish_ ? platform::text::uppercase(title) : platform::text::lowercase(title);
        showZoomView(sender.sharedAs<UQ_KeyBoardButton>());
    }
    sender.paintNormal();
    // Comes after the text is taken, as it clears the flag the text depends on: with shift on, Q
    // sends "Q" and the titles then go back to lower case. Space uses up the shift too.
    if (bBigEnglish_ && !bForeverEnglish_) setBigOrSmallForEnglish(false);
    if (d) d->keyBoardViewSubView(*this, sender, text);
}

bool UQ_KeyBoardCharacterView::isNeedZoom(UQ_KeyBoardButton& key) {
    // Delete and space never take part in a slide, and a slide over them leaves them unpressed.
    if (key.tag() == kDeleteTag || key.tag() == kSpaceTag) {
        key.paintNormal();
        return false;
    }
    // Shift, 123, the switch key and confirm are refused here without being repainted.
    return isLetter(key.tag());
}

// Ends a slide: the zoom goes away first, then the key's letter is sent. A null key, for a slide
// that ended on no key, sends nothing.
void UQ_KeyBoardCharacterView::dismissZoomViewIn(const std::shared_ptr<UQ_KeyBoardButton>& key) {
    dismissZoomView();
    if (!key) return;
    const auto title = key->titleForState(ui::ControlStateNormal).value_or("");
    if (auto d = delegate.lock()) d->keyBoardViewSubView(*this, *key, title);
}
