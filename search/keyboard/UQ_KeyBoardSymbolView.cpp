/*
 * Lays out the symbol keys in four rows and sends what they type to a weak delegate. init computes
 * key sizes from the frame and gives tags in running order, and those tags are all that later
 * tells a symbol from a control key. A tap goes to btnClickAction, which deals with the control
 * keys first and treats what is left as text. The zoom calls inherited from the base class form a
 * second way in: isNeedZoom says which keys take part, and dismissZoomViewIn types the key it is
 * given.
 */
#include "search/keyboard/UQ_KeyBoardSymbolView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/Label.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardThemeProtocol.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "search/keyboard/UQ_KeyBoardViewSubViewDelegate.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <string>
#include <vector>

namespace ui = platform::ui;
using NUV_HexToUIColor::nuv_colorWithHexString;
using platform::Rect;

namespace {

// The order here sets the tags: the 28 symbols take 2001 to 2028, right up to kDeleteTag at 2029.
// One more symbol would take delete's tag and act as delete.
const std::vector<std::vector<std::string>> kSymbolRows{
    {"!", "@", "#", "$", "%", "^", "&", "*", "(", ")"},
    {"'", "\"", "=", "_", "`", ":", ";", "?", "~", "|"},
    {"+", "-", "\\", "/", "[", "]", "{", "}"},
};
const std::vector<std::string> kBottomPunctuation{",", ".", "<", ">"};
constexpr const char* kControlColor = "acb3bd";
constexpr double kCornerRadius = 4;

} // namespace

void UQ_KeyBoardSymbolView::init(const Rect& frame, uint64_t keyBoardType,
                                 const std::weak_ptr<UQ_KeyBoardViewSubViewDelegate>& d) {
    initWithFrame(frame);
    type = keyBoardType;
    delegate = d;
    setBackgroundColor(nuv_colorWithHexString("d2d5da"));
    auto theme = d.lock() ? d.lock()->keyBoardTheme() : nullptr;
    const auto inputColor = theme ? theme->keyBoardInputButtonColor() : platform::Color::whiteColor();
    // Without a theme the press colour equals the normal one, so a pressed symbol shows no change
    // of colour.
    const auto inputPress = theme ? theme->keyBoardInputButtonPressDownColor() : inputColor;

    const double w = frame.size.width;
    // Ten keys, nine gaps of 6 and a margin of 3 at each side make up the width: at 375, b is
    // 31.5.
    const double b = (w - 60) / 10;
    // The 46 is 10 above, three gaps of 11 and 3 below. At a height of 220 e is 43.5, and rowY(2)
    // is 10 + 2 × 54.5 = 119.
    const double e = (frame.size.height - 46) / 4;
    // Six equal keys share what confirm leaves over: at a width of 375, d6 is (375 - 63 - 70) / 6,
    // about 40.33.
    const double d6 = (w - 2 * b - 70) / 6;
    auto rowY = [&](int row) { return 10 + row * (e + 11); };
    const auto self = sharedAs<UQ_KeyBoardSymbolView>();
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 20);
    const auto smallFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15);
    auto addKey = [&](const Rect& keyFrame, int64_t tag, const std::optional<std::string>& title,
                      const platform::Color& normal) {
        auto key = UQ_KeyBoardButton::uq_createKeyBoardButton(keyFrame, std::nullopt, std::nullopt, tag, title,
                                                              nuv_colorWithHexString("222222"), font, self,
                                                              &UQ_KeyBoardSymbolView::btnClickAction);
        key->setNormalColor(normal);
        UQ_KeyBoard::uq_setCornerRadio(*key, kCornerRadius);
        addSubview(key);
        return key;
    };
    auto addSymbol = [&](const Rect& keyFrame, int64_t tag, const std::string& title) {
        auto key = addKey(keyFrame, tag, title, inputColor);
        key->pressDownColor = inputPress;
        key->paintsOnTouch(ui::ControlEventTouchUpOutside);
    };
    int64_t tag = kFirstTag;
    for (int row = 0; row < 3; ++row) {
        const auto& symbols = kSymbolRows[size_t(row)];
        for (size_t c = 0; c < symbols.size(); ++c)
            addSymbol(Rect{3 + (b + 6) * double(c), rowY(row), b, e}, tag++, symbols[c]);
    }
    // Fills the places of the ninth and tenth keys, which the third row of eight symbols leaves
    // free; the 6 is the gap between them.
    auto deleteKey = addKey(Rect{3 + 8 * (b + 6), rowY(2), 2 * b + 6, e}, kDeleteTag, std::nullopt,
                            nuv_colorWithHexString(kControlColor));
    deleteKey->setImage(UQ_KeyBoard::uq_kbDeleteImage(), ui::ControlStateNormal);
    if (theme) deleteKey->pressDownColor = theme->symbolBoardControlPressDownColor();
    deleteKey->paintsOnTouch(ui::ControlEventTouchUpInside | ui::ControlEventTouchUpOutside);

    auto letterKey =
        addKey(Rect{3, rowY(3), d6, e}, kLetterTag, std::string("ABC"), nuv_colorWithHexString(kControlColor));
    letterKey->titleLabel()->setFont(smallFont);
    auto numberKey = addKey(Rect{3 + (d6 + 6), rowY(3), d6, e}, kNumberTag, std::string("123"),
                            nuv_colorWithHexString(kControlColor));
    numberKey->titleLabel()->setFont(smallFont);
    // Punctuation takes 2032 to 2035, just below kConfirmTag at 2036, so a fifth mark would
    // collide with confirm.
    tag = kNumberTag + 1;
    for (size_t k = 0; k < kBottomPunctuation.size(); ++k)
        addSymbol(Rect{4 + double(k + 2) * (d6 + 6), rowY(3), d6, e}, tag++, kBottomPunctuation[k]);
    // The right edge comes to w - 3, the same margin as in the rows above.
    confirmBtn_ = addKey(Rect{w - 2 * b - 29, rowY(3), 2 * b + 26, e}, kConfirmTag, std::string("确定"),
                         nuv_colorWithHexString("ff3d00"));
    confirmBtn_->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    confirmBtn_->titleLabel()->setFont(smallFont);
}

bool UQ_KeyBoardSymbolView::isSymbol(int64_t tag) {
    // The range spans every key below confirm, so the three control tags lying inside it have to
    // be taken out by name.
    return tag >= kFirstTag && tag < kConfirmTag && tag != kDeleteTag && tag != kLetterTag && tag != kNumberTag;
}

void UQ_KeyBoardSymbolView::btnClickAction(UQ_KeyBoardButton& sender) {
    auto d = delegate.lock();
    // Control keys return from the switch, so they neither show a zoom nor reach the text call
    // below.
    switch (sender.tag()) {
    case kDeleteTag:
        sender.paintNormal();
        if (d) d->keyBoardViewSubViewCancleBtnClicked(*this, sender);
        return;
    case kLetterTag:
        if (d) d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleCharacter);
        return;
    case kNumberTag:
        if (d) d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleNumber);
        return;
    case kConfirmTag:
        if (d) d->keyBoardViewSubViewComfirmBtnClicked(*this, sender);
        return;
    default: break;
    }
    sender.paintNormal();
    showZoomView(sender.sharedAs<UQ_KeyBoardButton>());
    if (d) d->keyBoardViewSubView(*this, sender, sender.titleForState(ui::ControlStateNormal).value_or(""));
}

bool UQ_KeyBoardSymbolView::isNeedZoom(UQ_KeyBoardButton& key) {
    // Delete never takes part in a slide, and a slide over it leaves it unpressed.
    if (key.tag() == kDeleteTag) {
        // The question has a side effect: asking about delete also puts its normal colour back.
        key.paintNormal();
        return false;
    }
    return isSymbol(key.tag());
}

void UQ_KeyBoardSymbolView::dismissZoomViewIn(const std::shared_ptr<UQ_KeyBoardButton>& key) {
    dismissZoomView();
    // The zoom goes away even when no key is given; in that case nothing is typed.
    if (!key) return;
    if (auto d = delegate.lock())
        d->keyBoardViewSubView(*this, *key, key->titleForState(ui::ControlStateNormal).value_or(""));
}
