/*
 * Lays out a page of digit keys and turns presses into delegate calls; the page itself keeps no
 * typed text. init stores the type and the delegate, makes two container views, and then the build
 * methods fill them, reading that type and asking the delegate for its theme. Key presses meet in
 * buttonAction, which sorts them by tag and, for the two lower keys, by keyboard type too. Text
 * leaves through report, while delete, confirm and page changes have delegate calls of their own.
 * Both delegates are weak, so each is locked again whenever it is needed.
 */
#include "search/keyboard/UQ_KeyBoardNumberView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "search/keyboard/CALayer+UQ_KeyBoard.h"
#include "search/keyboard/NSArray+UQ_KeyBoard.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"
#include "search/keyboard/UILongPressGestureRecognizer+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardNumberViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardThemeProtocol.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <string>
#include <vector>

namespace ui = platform::ui;
using NUV_HexToUIColor::nuv_colorWithHexString;
using platform::Rect;

namespace {

constexpr const char* kBlank = "";
constexpr const char* kSideKeyColor = "f8f9fb";
constexpr const char* kGapColor = "e0e4ef";

// The lower-left and lower-right keys of the grid by type.
std::pair<std::string, std::string> lowerKeys(uint64_t type) {
    // These titles pair with the switches in buttonAction: for kTypeLetters the left "ABC" opens
    // the letter page and the right key leaves for the system keyboard. A new type needs a case in
    // both places, or its lower keys do nothing when pressed.
    switch (type) {
    case UQ_KeyBoardView::kTypeDecimal: return {kBlank, "."};
    case UQ_KeyBoardView::kTypePosition: return {"00", "000"};
    case UQ_KeyBoardView::kTypeAll: return {"#+=", "ABC"};
    case UQ_KeyBoardView::kTypeLetters: return {"ABC", "中/英"};
    case UQ_KeyBoardView::kTypeStockCode: return {"300", "中/英"};
    default: return {kBlank, kBlank};
    }
}

// The order of the tests matters. "300" is a left key, so it must be caught before the general
// left rule, which would give it the medium 15 font. "ABC" on the right falls through to 13, while
// "00" and "000" never get here because buildGrid leaves their font alone.
platform::Font lowerKeyFont(const std::string& title, bool left) {
    if (title == "300") return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 18);
    if (left) return NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15);
    if (title == "中/英") return NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15);
    if (title == ".") return NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 25);
    return NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 13);
}

} // namespace

void UQ_KeyBoardNumberView::init(const Rect& frame, uint64_t type,
                                 const std::weak_ptr<UQ_KeyBoardViewSubViewDelegate>& d) {
    initWithFrame(frame);
    keyBoardType_ = type;
    delegate = d;
    needLeftCol_ = type == UQ_KeyBoardView::kTypePosition || type == UQ_KeyBoardView::kTypeStockCode;
    // With no delegate or no theme the background is left as it is; the build methods then fall
    // back to white input keys and set no press colour.
    auto theme = d.lock() ? d.lock()->keyBoardTheme() : nullptr;
    if (theme) setBackgroundColor(theme->numberBoardBackGroundColor());
    UQ_KeyBoard::uq_addBoardPosition(*layer(), 1, kGap, nuv_colorWithHexString("a6a8ac"));

    const double w = frame.size.width;
    const double h = frame.size.height;
    // A fifth of the width: at 375 the left column takes 75 and the rest of the board gets 300.
    // Without the column the board has the full 375.
    const double columnWidth = needLeftCol_ ? w / 5 : 0;
    // Made even when the type has no left column, then hidden and of zero width, so leftColView_
    // is not left null by init.
    leftColView_ = ui::View::create(Rect{0, 0, columnWidth, h});
    leftColView_->setHidden(!needLeftCol_);
    leftColView_->setBackgroundColor(nuv_colorWithHexString(kGapColor));
    addSubview(leftColView_);
    const double boardWidth = w - columnWidth;
    numberBoardView_ = ui::View::create(Rect{columnWidth, 0, boardWidth, h});
    numberBoardView_->setBackgroundColor(nuv_colorWithHexString(kGapColor));
    addSubview(numberBoardView_);

    buildGrid(boardWidth);
    buildRightColumn(boardWidth);
    if (needLeftCol_) buildLeftColumn();
}

void UQ_KeyBoardNumberView::buildGrid(double boardWidth) {
    auto theme = delegate.lock() ? delegate.lock()->keyBoardTheme() : nullptr;
    const double h = bounds().size.height;
    // Three keys and the two gaps between them fill three quarters of the board: at a board width
    // of 375, kw is (281.25 - 1) / 3, about 93.42.
    const double kw = (0.75 * boardWidth - 1) / 3;
    // Each of the four rows has a gap above it, hence the 2 (4 × 0.5). At a height of 220 kh is
    // 54.5, and the last row ends at 0.5 + 3 × 55 + 54.5 = 220.
    const double kh = (h - 2) / 4;
    const auto [lowerLeft, lowerRight] = lowerKeys(keyBoardType_);
    // The index decides both place and tag: index 9 gives 1010, "0" at index 10 gives 1011 and
    // index 11 gives 1012. Reordering the titles would detach the lower keys from kLowerLeftTag
    // and kLowerRightTag.
    const std::vector<std::string> titles{"1", "2", "3", "4", "5", "6", "7", "8", "9", lowerLeft, "0", lowerRight};
    const auto inputColor = theme ? theme->keyBoardInputButtonColor() : platform::Color::whiteColor();
    // Both optionals must be filled before the loop, which dereferences them for "00" and "000".
    leftColor = inputColor;
    rightColor = inputColor;
    const auto self = sharedAs<UQ_KeyBoardNumberView>();
    for (int i = 0; i < 12; ++i) {
        const auto& title = titles[size_t(i)];
        const Rect frame{(kw + kGap) * (i % 3), kGap + (kh + kGap) * (i / 3), kw, kh};
        auto key = UQ_KeyBoardButton::uq_createKeyBoardButton(
            frame, std::nullopt, std::nullopt, kFirstGridTag + i, title, nuv_colorWithHexString("222222"),
            NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 24), self, &UQ_KeyBoardNumberView::buttonAction);
        const int64_t tag = kFirstGridTag + i;
        if (tag == kLowerLeftTag || tag == kLowerRightTag) {
            // These two type digits, so they keep the look of the digit keys; other lower titles
            // take the side key colours and their own font.
            if (title == "00" || title == "000") {
                key->setNormalColor(*(tag == kLowerLeftTag ? leftColor : rightColor));
            } else {
                key->setNormalColor(nuv_colorWithHexString(kSideKeyColor));
                key->setTitleColor(nuv_colorWithHexString("565b5f"), ui::ControlStateNormal);
                key->titleLabel()->setFont(lowerKeyFont(title, tag == kLowerLeftTag));
            }
        } else {
            key->setNormalColor(inputColor);
        }
        if (theme) key->pressDownColor = theme->keyBoardInputButtonPressDownColor();
        // Only the outside release is named here; buttonAction calls paintNormal itself when a
        // press is completed.
        key->paintsOnTouch(ui::ControlEventTouchUpOutside);
        numberBoardView_->addSubview(key);
    }
}

void UQ_KeyBoardNumberView::buildRightColumn(double boardWidth) {
    auto theme = delegate.lock() ? delegate.lock()->keyBoardTheme() : nullptr;
    const double h = bounds().size.height;
    const double kh = (h - 2) / 4;
    // The 1 taken off is a gap of 0.5 on either side of the key.
    const double width = boardWidth / 4 - 1;
    const auto self = sharedAs<UQ_KeyBoardNumberView>();
    auto column = ui::View::create(Rect{0.75 * boardWidth, 0, boardWidth / 4, h});
    column->setBackgroundColor(nuv_colorWithHexString(kGapColor));
    numberBoardView_->addSubview(column);

    hiddenBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    hiddenBtn_->setFrame({kGap, kGap, width, kh});
    hiddenBtn_->setBackgroundColor(nuv_colorWithHexString(kSideKeyColor));
    hiddenBtn_->setImage(UQ_KeyBoard::uq_kbHiddenImage(), ui::ControlStateNormal);
    hiddenBtn_->addTarget(self, &UQ_KeyBoardNumberView::hiddenAction, ui::ControlEventTouchUpInside);
    column->addSubview(hiddenBtn_);

    // This key carries an image and no title, so buttonAction has to match its tag before the
    // fallback to report, which would drop it.
    auto deleteKey = UQ_KeyBoardButton::uq_createKeyBoardButton(
        Rect{kGap, 2 * kGap + kh, width, kh}, std::nullopt, std::nullopt, kDeleteTag, std::nullopt, std::nullopt,
        std::nullopt, self, &UQ_KeyBoardNumberView::buttonAction);
    deleteKey->setImage(UQ_KeyBoard::uq_kbDeleteImage(), ui::ControlStateNormal);
    deleteKey->setNormalColor(nuv_colorWithHexString(kSideKeyColor));
    if (theme) deleteKey->pressDownColor = theme->keyBoardInputButtonPressDownColor();
    deleteKey->paintsOnTouch(ui::ControlEventTouchUpOutside);
    // Holding the key reaches cancleLongPress, a separate path from the tap in buttonAction.
    deleteKey->addGestureRecognizer(UQ_KeyBoard::uq_createWithTarget(self, &UQ_KeyBoardNumberView::cancleLongPress));
    column->addSubview(deleteKey);

    // As tall as two rows and the gap between them: at a height of 220 it starts at 110.5 and is
    // 109.5 high, ending level with the grid.
    confirmBtn_ = UQ_KeyBoardButton::uq_createKeyBoardButton(
        Rect{kGap, 3 * kGap + 2 * kh, width, (h - 1) / 2}, std::nullopt, std::nullopt, kConfirmTag, std::string("确定"),
        platform::Color::whiteColor(), NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16), self,
        &UQ_KeyBoardNumberView::buttonAction);
    if (theme) confirmBtn_->setNormalColor(theme->keyBoardConfirmButtonColor());
    column->addSubview(confirmBtn_);
}

void UQ_KeyBoardNumberView::buildLeftColumn() {
    auto theme = delegate.lock() ? delegate.lock()->keyBoardTheme() : nullptr;
    const double w = bounds().size.width;
    const double hc = (bounds().size.height - 2) / 4;
    const auto titles = keyBoardType_ == UQ_KeyBoardView::kTypePosition ? UQ_KeyBoard::uq_numberKeyBoardWarehouseLeft()
                                                                        : UQ_KeyBoard::uq_numberKeyBoardNumberLeft();
    const auto self = sharedAs<UQ_KeyBoardNumberView>();
    // The row height is the grid's, so four titles fill the column. At a height of 220 a fifth
    // would start at 220.5, below the view.
    for (size_t j = 0; j < titles.size(); ++j) {
        auto key = UQ_KeyBoardButton::uq_createKeyBoardButton(
            Rect{0, kGap + (hc + kGap) * double(j), w / 5 - kGap, hc}, std::nullopt, std::nullopt,
            kFirstLeftColumnTag + int64_t(j), titles[j], nuv_colorWithHexString("565b5f"),
            NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 18), self, &UQ_KeyBoardNumberView::buttonAction);
        key->setNormalColor(nuv_colorWithHexString(kSideKeyColor));
        if (theme) key->pressDownColor = theme->keyBoardInputButtonPressDownColor();
        key->paintsOnTouch(ui::ControlEventTouchUpOutside);
        leftColView_->addSubview(key);
    }
}

void UQ_KeyBoardNumberView::report(UQ_KeyBoardButton& key) {
    const auto title = key.titleForState(ui::ControlStateNormal).value_or("");
    // A key with no title or an empty one types nothing, and the delegate does not hear of it.
    if (title.empty()) return;
    if (auto d = delegate.lock()) d->keyBoardViewSubView(*this, key, title);
}

void UQ_KeyBoardNumberView::buttonAction(UQ_KeyBoardButton& sender) {
    auto d = delegate.lock();
    const int64_t tag = sender.tag();
    // Confirm returns before the repaint below, as it is given no press colour and no
    // paintsOnTouch when built.
    if (tag == kConfirmTag) {
        if (d) d->keyBoardViewSubViewComfirmBtnClicked(*this, sender);
        return;
    }
    // Every other key goes back to its own background, the one it was made with.
    sender.paintNormal();
    if (tag == kDeleteTag) {
        if (d) d->keyBoardViewSubViewCancleBtnClicked(*this, sender);
    } else if (tag == kLowerLeftTag) {
        switch (keyBoardType_) {
        case UQ_KeyBoardView::kTypeAll:
            if (d) d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleSymbol);
            break;
        case UQ_KeyBoardView::kTypeLetters:
            if (d) d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleCharacter);
            break;
        case UQ_KeyBoardView::kTypePosition:
        case UQ_KeyBoardView::kTypeStockCode: report(sender); break;
        default: break;
        }
    } else if (tag == kLowerRightTag) {
        switch (keyBoardType_) {
        case UQ_KeyBoardView::kTypeDecimal:
            // The delegate decides whether a point may be added to the present text. On a refusal
            // report is skipped, so nothing is typed.
            if (!d || d->keyBoardViewSubViewIsNeedAppendPointButtonTitle(*this, sender)) report(sender);
            break;
        case UQ_KeyBoardView::kTypePosition: report(sender); break;
        case UQ_KeyBoardView::kTypeAll:
            if (d) d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleCharacter);
            break;
        case UQ_KeyBoardView::kTypeLetters:
        case UQ_KeyBoardView::kTypeStockCode:
            if (d) d->setDisplayKeyBoard(UQ_KeyBoardView::kStyleSystem);
            break;
        default: break;
        }
    } else {
        // The digits and the left column's quick keys end here; their titles are the text to type.
        report(sender);
    }
}

void UQ_KeyBoardNumberView::hiddenAction(ui::Button& sender) {
    // The order counts: the first call makes the field resign, and only then is hiddenDelegate
    // told that editing ended.
    if (auto d = delegate.lock()) d->keyBoardViewSubViewHiddenBtnClicked(*this, sender);
    if (auto hidden = hiddenDelegate.lock()) hidden->keyboardViewEndEdit();
}

void UQ_KeyBoardNumberView::cancleLongPress(ui::LongPressGestureRecognizer& recognizer) {
    // A long press recognizer calls its action again as its state changes. Acting on Began alone
    // gives one clear for each hold.
    if (recognizer.state() != ui::GestureRecognizerState::Began) return;
    auto key = std::dynamic_pointer_cast<UQ_KeyBoardButton>(recognizer.view());
    if (!key) return;
    key->paintNormal();
    if (auto d = delegate.lock()) d->keyBoardViewSubViewCancleBtnLongPress(*this, *key);
}
