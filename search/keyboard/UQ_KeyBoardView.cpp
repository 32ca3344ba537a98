/*
 * Holds the digit, letter and symbol pages of one keyboard, shows one at a time and carries out
 * their keys on a text field. init keeps the settings, setup makes the pages the type calls for,
 * and setDisplayKeyBoard switches between them. Pages report back through the delegate calls,
 * which edit the field by way of setFieldText and pass the news to the owner. The field and the
 * owner are weak, so each call copes with either being gone.
 */
#include "search/keyboard/UQ_KeyBoardView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/NSString+UQ_KeyBoardPoint.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardCharacterView.h"
#include "search/keyboard/UQ_KeyBoardNumberView.h"
#include "search/keyboard/UQ_KeyBoardSymbolView.h"
#include "search/keyboard/UQ_KeyBoardTheme.h"
#include "search/keyboard/UQ_KeyBoardViewDecorationAble.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

namespace {

// Width and height of the design the keyboard is scaled from; the width is also the limit below
// which it stops shrinking.
constexpr double kDesignWidth = 375;
constexpr double kDesignHeight = 220;

// The text without its last character (a whole code point).
std::string droppingLastCharacter(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The loop has removed the UTF-8 continuation bytes, so this takes the lead byte: three bytes
    // go for "中", one for "5". Empty text stays empty.
    if (!text.empty()) text.pop_back();
    return text;
}

} // namespace

double UQ_KeyBoardView::keyBoardHeight(double screenWidth) {
    // Narrower screens keep the full 220. Wider ones grow in proportion, rounded down: 414 gives
    // 242.88, so 242.
    if (screenWidth < kDesignWidth) return kDesignHeight;
    return std::floor(screenWidth / kDesignWidth * kDesignHeight);
}

// The portrait design's height, from the screen's short side: on its side a keyboard grown by the long side would
// cover the whole screen.
double UQ_KeyBoardView::designKeyBoardHeight() {
    const auto screen = platform::Device::screen();
    return keyBoardHeight(std::min(screen.width, screen.height));
}

void UQ_KeyBoardView::init(const platform::Rect& frame, uint64_t type, uint64_t firstShowType,
                           const std::weak_ptr<UQ_KeyBoardViewDelegate>& d, const std::weak_ptr<ui::TextField>& field,
                           const std::shared_ptr<UQ_KeyBoardThemeProtocol>& theme) {
    initWithFrame(frame);
    setBackgroundColor(platform::Color::rgba(203.0 / 255, 203.0 / 255, 203.0 / 255));
    keyBoardType_ = type;
    keyBoardShowStyle_ = firstShowType;
    delegate = d;
    textField = field;
    // Has to be set before setup, because the pages ask for the theme while they are being built.
    keyboardTheme_ = theme ? theme : UQ_KeyBoardTheme::create();
    setup();
}

namespace {

template <UQ_KeyBoardViewDecorationAble Page>
std::shared_ptr<Page> makePage(UQ_KeyBoardView& keyboard) {
    // On a turned notch screen the keys keep clear of the side bands, which show the keyboard's ground.
    platform::Rect frame = keyboard.bounds();
    // The band is taken off both sides: with a band of 44 a width of 812 leaves a page 724 wide,
    // starting at 44.
    const double band = ui::Screen::main().notchSideBand(frame.size.width);
    frame.origin.x += band;
    frame.size.width -= 2 * band;
    auto page = Page::create(frame, keyboard.keyBoardType_, keyboard.sharedAs<UQ_KeyBoardViewSubViewDelegate>());
    keyboard.addSubview(page);
    return page;
}

} // namespace

void UQ_KeyBoardView::setup() {
    switch (keyBoardType_) {
    case kTypeAll:
        numberKeyBoardView_ = makePage<UQ_KeyBoardNumberView>(*this);
        characterKeyBoardView_ = makePage<UQ_KeyBoardCharacterView>(*this);
        symbolKeyBoardView_ = makePage<UQ_KeyBoardSymbolView>(*this);
        break;
    case kTypeLetters:
    case kTypeStockCode:
        numberKeyBoardView_ = makePage<UQ_KeyBoardNumberView>(*this);
        characterKeyBoardView_ = makePage<UQ_KeyBoardCharacterView>(*this);
        break;
    case kTypeNumber:
    case kTypeDecimal:
    case kTypePosition:
        numberKeyBoardView_ = makePage<UQ_KeyBoardNumberView>(*this);
        // These types have the digit page alone, so whatever first style the caller asked for is
        // overruled.
        keyBoardShowStyle_ = kStyleNumber;
        break;
    default: break;
    }
    // The owner hears of the hide key straight from the digit page, not through this class.
    if (numberKeyBoardView_) numberKeyBoardView_->hiddenDelegate = delegate;
    setDisplayKeyBoard(keyBoardShowStyle_);
}

void UQ_KeyBoardView::setDisplayKeyBoard(uint64_t style) {
    std::shared_ptr<ui::View> shown;
    if (style == kStyleNumber) shown = numberKeyBoardView_;
    if (style == kStyleSymbol) shown = symbolKeyBoardView_;
    if (style == kStyleCharacter) shown = characterKeyBoardView_;
    // A style whose page was not made for this type leaves the present page showing, though the
    // notification below is still posted.
    if (shown) {
        for (const std::shared_ptr<ui::View>& page :
             {std::shared_ptr<ui::View>(numberKeyBoardView_), std::shared_ptr<ui::View>(characterKeyBoardView_),
              std::shared_ptr<ui::View>(symbolKeyBoardView_)})
            if (page) page->setHidden(page != shown);
        bringSubviewToFront(shown.get());
        // The side bands beside a narrower page read as the page's own.
        if (shown->frame().size.width < bounds().size.width) setBackgroundColor(shown->backgroundColor());
        if (style == kStyleCharacter) characterKeyBoardView_->setBigOrSmallForEnglish(false);
    } else if (style == kStyleSystem) {
        if (auto field = textField.lock()) {
            // Dropping the custom input view hands the field back to the system keyboard; the
            // reload makes the change take effect while the field is being edited.
            field->setInputView(nullptr);
            field->reloadInputViews();
        }
    }
    platform::NotificationCenter::defaultCenter().post(kNotificationUQKeyBoardViewChangeStyle, this,
                                                       platform::Value(int64_t(style)));
}

void UQ_KeyBoardView::handleHOLVInputAccessoryView(const std::shared_ptr<ui::View>& view, const platform::Value& obj) {
    auto field = textField.lock();
    if (!field) return;
    // The digit style removes the accessory view and any other number installs it. A value that is
    // not a number leaves it as it was and only reloads.
    if (obj.isNumber()) field->setInputAccessoryView(obj.asInteger() == int64_t(kStyleNumber) ? nullptr : view);
    field->reloadInputViews();
}

void UQ_KeyBoardView::confirmBtnBecomeEnable(ui::Button& key) {
    // Switches the key off and greys it, whatever the name suggests; textChangedShouldCallBack
    // undoes this for the digit page's confirm key.
    key.setEnabled(false);
    key.setBackgroundColor(keyboardTheme_->numberBoardControlButtonColor());
    key.setTitleColor(platform::Color::rgba(0.6118, 0.6157, 0.6196), ui::ControlStateNormal);
}

void UQ_KeyBoardView::setFieldText(const std::string& text) {
    // Every edit made by this class passes through here, so the change callback follows each one,
    // even if the field is gone.
    if (auto field = textField.lock()) field->setText(text);
    textChangedShouldCallBack();
}

void UQ_KeyBoardView::keyBoardViewSubView(ui::View&, ui::Button&, const std::string& showText) {
    auto d = delegate.lock();
    if (d) {
        // A throwaway button that carries the text to the owner; it is never put on screen. The
        // owner is told before the field changes.
        auto item = ui::Button::buttonWithType(ui::ButtonType::Custom);
        item->setTitle(showText, ui::ControlStateNormal);
        d->keyBoardViewInputItemClick(*item);
    }
    if (showText.empty()) return;
    auto field = textField.lock();
    // Keys always append at the end: the caret plays no part.
    setFieldText((field ? field->text() : std::string()) + showText);
}

bool UQ_KeyBoardView::keyBoardViewSubViewIsNeedAppendPointButtonTitle(ui::View&, ui::Button& btn) {
    auto field = textField.lock();
    const auto title = btn.titleForState(ui::ControlStateNormal).value_or("");
    const bool append = UQ_KeyBoardPoint::isNeedAppendInText(title, field ? field->text() : std::string());
    // On a refusal keyBoardViewSubView will not run, so the owner is told of the press here
    // instead.
    if (!append) {
        if (auto d = delegate.lock()) d->keyBoardViewInputItemClick(btn);
    }
    return append;
}

void UQ_KeyBoardView::keyBoardViewSubViewCancleBtnClicked(ui::View&, ui::Button&) {
    // Called even if the field is empty. The text is read afterwards, so a change the owner makes
    // in this call is respected.
    if (auto d = delegate.lock()) d->keyBoardViewShouldClear(*this);
    auto field = textField.lock();
    if (field && !field->text().empty()) setFieldText(droppingLastCharacter(field->text()));
}

void UQ_KeyBoardView::keyBoardViewSubViewCancleBtnLongPress(ui::View&, ui::Button&) {
    auto field = textField.lock();
    // Holding delete clears the whole text at once; an already empty field causes no change
    // callback.
    if (field && !field->text().empty()) setFieldText("");
}

void UQ_KeyBoardView::keyBoardViewSubViewComfirmBtnClicked(ui::View&, ui::Button&) {
    // Editing ends before the owner is told, so its confirm handler runs after the field has been
    // asked to stop editing.
    if (auto field = textField.lock()) field->endEditing(true);
    if (auto d = delegate.lock()) d->keyBoardViewShouldConfirm(*this);
}

void UQ_KeyBoardView::keyBoardViewSubViewHiddenBtnClicked(ui::View&, ui::Button&) {
    if (auto field = textField.lock()) field->resignFirstResponder();
}

void UQ_KeyBoardView::textChangedShouldCallBack() {
    if (keyBoardShowStyle_ == kStyleNumber && numberKeyBoardView_) {
        const auto& confirm = numberKeyBoardView_->confirmBtn();
        // Reverses the three changes of confirmBtnBecomeEnable: the enabled state, the background
        // and the title colour.
        confirm->setEnabled(true);
        confirm->paintNormal();
        confirm->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    }
    auto d = delegate.lock();
    auto field = textField.lock();
    // The owner gets the whole text after the edit, not just the key pressed, and an empty string
    // if the field is gone.
    if (d) d->keyBoardView(*this, field ? field->text() : std::string());
}
