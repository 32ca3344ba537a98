// The trade pages' own keyboards and the date picker: the page asks for a keyboard, every key goes back to the
// page as "fillInputContent", and the web view moves up while the field would be covered.
#include "web/NUV_BaseTradeWebViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "shell/RouterMessages.h"
#include "web/NUV_WebInterface.h"

namespace ui = platform::ui;

namespace {

// The picker and its toolbar are held by no member; datePickerFinishAction finds them again by
// these two tags.
constexpr int64_t kDatePickerTag = 306;
constexpr int64_t kDateToolbarTag = 837;
// The strip below the keys on a notch screen, over the home indicator's band.
constexpr int64_t kKeyboardBandTag = 838;
constexpr double kSlide = 0.2;
// The older keyboard's bar is a short button strip of this width, while the newer keyboard's bar
// spans the screen.
constexpr double kOlderBarWidth = 60;
constexpr double kBarHeight = 38;
constexpr const char* kDateFormat = "yyyy-MM-dd";
// The field's bottom edge stays this far above the keyboard.
constexpr double kFieldClearance = 88;
// A field within this distance above the keyboard already counts as covered.
constexpr double kCoverMargin = 44;

platform::Size screenSize() { return ui::Screen::main().bounds().size; }

// Looks at direct subviews only, in their order, and returns the first of type T, or nullptr when
// there is none.
template <typename T>
std::shared_ptr<T> firstSubviewOf(const std::shared_ptr<ui::View>& view) {
    for (const auto& subview : view->subviews())
        if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
    return nullptr;
}

} // namespace

// By the short side: on its side the keys keep their upright height instead of outgrowing the screen.
double NUV_BaseTradeWebViewController::keyboardHeight() { return UQ_KeyBoardView::designKeyBoardHeight(); }

namespace {

// The keys end above the home indicator's band of a notch screen; a strip of the keys' colour fills the band.
double keysBottom() { return screenSize().height - ui::Keyboard::inputViewBand(); }

// The former strip is taken out by its tag first, so showing a keyboard repeatedly leaves a single
// strip. With a band of 34 on a screen 812 high the strip lies at y = 778; without a band nothing
// is added.
void showBand(const std::shared_ptr<ui::View>& target, const std::optional<platform::Color>& colour) {
    if (auto old = target->viewWithTag(kKeyboardBandTag)) old->removeFromSuperview();
    const double band = ui::Keyboard::inputViewBand();
    if (band <= 0) return;
    const auto size = screenSize();
    auto strip = ui::View::create(platform::Rect{0, size.height - band, size.width, band});
    strip->setTag(kKeyboardBandTag);
    strip->setBackgroundColor(colour);
    target->addSubview(strip);
}

} // namespace

// Numbers for the older keyboard, with 1003 for text that is not listed. Types 1007 and 1008 are
// not drawn by showCustomKeyboard when they come through showKeyBoard, which sends a router
// message for them instead.
int32_t NUV_BaseTradeWebViewController::getKeyboardTypeWithString(const std::string& type) {
    if (type == "2") return 1002;
    if (type == "3") return 1005;
    if (type == "4") return 1004;
    if (type == "10") return 1007;
    if (type == "9") return 1008;
    return 1003;
}

// The newer keyboard numbers its types differently, so the two mappings cannot stand in for each
// other: "3" is 1004 here but 1005 above, and unlisted text gives 1001 instead of 1003.
uint64_t NUV_BaseTradeWebViewController::getNewKeyboardTypeWithString(const std::string& type) {
    static const std::pair<const char*, uint64_t> kTypes[] = {
        {"2", 1002}, {"3", 1004}, {"4", 1003}, {"5", 1005}, {"6", 1006}};
    for (const auto& [text, value] : kTypes)
        if (type == text) return value;
    return 1001;
}

// The argument plays no part: the number style is the answer for any text, and with that style
// showNewCustomKeyboard starts with its bar hidden.
uint64_t NUV_BaseTradeWebViewController::getNewKeyShowStyleTypeWithString(const std::string&) {
    return UQ_KeyBoardView::kStyleNumber;
}

// The page passes the keyboard type first and the bottom edge of its input field, as text, second.
// Types "9" and "10" end in a message to another receiver, so for them neither a keyboard is added
// here nor the web view moved.
void NUV_BaseTradeWebViewController::showKeyBoard(const std::vector<std::string>& p) {
    if (p.size() < 2) return;
    const int32_t type = getKeyboardTypeWithString(p[0]);
    if (type == 1008 || type == 1007) {
        sendData({}, type == 1008 ? router_messages::kMsgKeyBoardTradeGGT : router_messages::kMsgKeyBoardTrade, 7);
        return;
    }
    // The keyboard is added to the window, not to this screen's view, so it needs a screen that is
    // on display.
    auto window = view()->window();
    if (!window) return;
    showCustomKeyboard(type, sharedAs<NUV_BaseTradeWebViewController>(), window);
    handleKeyBoardHidden(platform::text::doubleValue(p[1]));
}

// The web view goes back to its resting frame even when the view has no window any more; just the
// removal of the keyboard depends on the window.
void NUV_BaseTradeWebViewController::hideKeyBoard() {
    resetWebViewFrame();
    if (auto window = view()->window()) hideCustomKeyboard(window);
}

// A first showing starts both views below the screen, at y = H, and slides them up. If a keyboard
// of this class is already in the target, the new one is created at its final place, so that a
// change of type does not slide again.
void NUV_BaseTradeWebViewController::showCustomKeyboard(int32_t type,
                                                        const std::weak_ptr<NUV_customKeyBoardViewDelegate>& delegate,
                                                        const std::shared_ptr<ui::View>& target) {
    const auto [W, H] = screenSize();
    const double kh = keyboardHeight();
    bool shown = false;
    if (auto old = firstSubviewOf<NUV_customKeyBoardView>(target)) {
        old->removeFromSuperview();
        shown = true;
    }
    // The frames stack upward from the end of the keys. With a height of 812, a band of 34 and
    // keys 216 high, bottom is 778, the keys start at 562 and the bar at 562 - 38 = 524.
    const double bottom = keysBottom();
    const platform::Rect keyboardFrame{0, bottom - kh, W, kh};
    const double barX = NUV_keyBoardAccessoryView::barLeft(W, 70);
    const platform::Rect barFrame{barX, bottom - kh - kBarHeight, kOlderBarWidth, kBarHeight};
    auto keyboard = NUV_customKeyBoardView::create(shown ? keyboardFrame : platform::Rect{0, H, W, kh}, type, nullptr);
    keyboard->keyBoardDelegate = delegate;
    target->addSubview(keyboard);
    // The strip copies the keyboard's colour, so it can be drawn only once the keyboard exists.
    showBand(target, keyboard->backgroundColor());
    auto bar = NUV_keyBoardAccessoryView::create(shown ? barFrame : platform::Rect{barX, H, kOlderBarWidth, kBarHeight},
                                                 shared_from_this());
    target->addSubview(bar);
    if (shown) return;
    // The views and frames are captured by value because the animation may still run after this
    // method has returned.
    ui::View::animateWithDuration(kSlide, [keyboard, bar, keyboardFrame, barFrame] {
        keyboard->setFrame(keyboardFrame);
        bar->setFrame(barFrame);
    });
}

// Follows the same replace-or-slide course as showCustomKeyboard, but looks for the newer keyboard
// class, and keeps its text field and bar in members because later calls need them.
void NUV_BaseTradeWebViewController::showNewCustomKeyboard(uint64_t type, uint64_t showType,
                                                           const std::weak_ptr<UQ_KeyBoardViewDelegate>& delegate,
                                                           const std::shared_ptr<ui::View>& target) {
    const auto [W, H] = screenSize();
    const double kh = keyboardHeight();
    bool shown = false;
    if (auto old = firstSubviewOf<UQ_KeyBoardView>(target)) {
        old->removeFromSuperview();
        shown = true;
    }
    const double bottom = keysBottom();
    const platform::Rect keyboardFrame{0, bottom - kh, W, kh};
    const platform::Rect barFrame{0, bottom - kh - kBarHeight, W, kBarHeight};
    // Each showing gets a fresh text field, so nothing typed on an earlier keyboard carries over.
    textField_ = ui::TextField::create();
    auto keyboard = UQ_KeyBoardView::create(shown ? keyboardFrame : platform::Rect{0, H, W, kh}, type, showType,
                                            delegate, textField_);
    target->addSubview(keyboard);
    showBand(target, keyboard->backgroundColor());
    auto bar = UQ_KeyBoardAccessoryView::create(shown ? barFrame : platform::Rect{0, H, W, kBarHeight});
    bar->delegate = sharedAs<NUV_BaseTradeWebViewController>();
    bar->setHidden(showType == UQ_KeyBoardView::kStyleNumber);
    target->addSubview(bar);
    // Remembered so that keyboardStyleChange can show or hide this bar while the keyboard stays
    // up.
    accessoryView_ = bar;
    if (shown) return;
    ui::View::animateWithDuration(kSlide, [keyboard, bar, keyboardFrame, barFrame] {
        keyboard->setFrame(keyboardFrame);
        bar->setFrame(barFrame);
    });
}

// Runs from the observer that viewWillAppear registers; the notification's user info is itself the
// style number. Before the first showNewCustomKeyboard there is no bar and the change is ignored.
void NUV_BaseTradeWebViewController::keyboardStyleChange(const platform::Value& style) {
    if (accessoryView_) accessoryView_->setHidden(style.asInteger() == int64_t(UQ_KeyBoardView::kStyleNumber));
}

// Moves the web view up when the field would be covered. With the keys starting at 562, a field
// ending at 500 lies above 562 - 44 = 518 and nothing moves; one ending at 540 moves the page up
// by 540 + 88 - 562 = 66.
void NUV_BaseTradeWebViewController::handleKeyBoardHidden(double fieldBottom) {
    const double top = keysBottom() - keyboardHeight();
    if (fieldBottom < top - kCoverMargin || !baseWebView_) return;
    // Going back to the resting frame first keeps the shifts of successive fields from adding up.
    resetWebViewFrame();
    const double shift = fieldBottom + kFieldClearance - top;
    if (shift <= 0) return;
    auto frame = baseWebView_->frame();
    frame.origin.y -= shift;
    baseWebView_->setFrame(frame);
}

// The resting frame is recorded by fitWebViewFrame and viewWillAppear; a layout change that skips
// them would make this restore an outdated frame.
void NUV_BaseTradeWebViewController::resetWebViewFrame() {
    if (baseWebView_) baseWebView_->setFrame(baseWebViewFrame_);
}

// Clears both keyboard families, whichever was shown. The colour strip goes at once, while keys
// and bar slide down first and are removed when their animation ends.
void NUV_BaseTradeWebViewController::hideCustomKeyboard(const std::shared_ptr<ui::View>& target) {
    const double kh = keyboardHeight();
    if (auto band = target->viewWithTag(kKeyboardBandTag)) band->removeFromSuperview();
    for (const auto& subview : target->subviews()) {
        const bool keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(subview) ||
                              std::dynamic_pointer_cast<UQ_KeyBoardView>(subview);
        const bool bar = std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(subview) ||
                         std::dynamic_pointer_cast<UQ_KeyBoardAccessoryView>(subview);
        // The target is the window, which holds other views too; those are left alone.
        if (!keyboard && !bar) continue;
        // The bar sits on top of the keys and has to fall further to arrive at the same line: keys
        // of 216 drop 216, the bar drops 38 + 216 = 254.
        const double drop = subview->frame().size.height + (bar ? kh : 0);
        ui::View::animateWithDuration(
            kSlide,
            [subview, drop] {
                auto frame = subview->frame();
                frame.origin.y += drop;
                subview->setFrame(frame);
            },
            [subview](bool) { subview->removeFromSuperview(); });
    }
}

// The bar's button, the confirm key and the end of editing all close the keyboard through here;
// the sender is not read, so callers may pass nullptr.
void NUV_BaseTradeWebViewController::buttonAction(platform::Object*) { hideKeyBoard(); }

// Keys to the page --------------------------------------------------------------------------------------------------

void NUV_BaseTradeWebViewController::changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                                            const std::shared_ptr<ui::View>&) {
    // When add is false the text is ignored and the page gets the word "del". An added key without
    // text is sent as an empty string.
    const std::string key = add ? text.value_or("") : "del";
    executeJSCodeInWebview("fillInputContent(" + platform::scriptLiteral(key) + ")");
}

// The page is not told about this key, and the keyboard stays as it is.
void NUV_BaseTradeWebViewController::clickOKOnEnglishKeyBoard() {}

// The page receives what the key shows: the title of its normal state, or an empty string if it
// has none.
void NUV_BaseTradeWebViewController::keyBoardViewInputItemClick(ui::Button& item) {
    executeJSCodeInWebview("fillInputContent(" +
                           platform::scriptLiteral(item.titleForState(ui::ControlStateNormal).value_or("")) + ")");
}

void NUV_BaseTradeWebViewController::keyBoardViewShouldClear(UQ_KeyBoardView&) {
    // The same word that changeKeyBoardViewWith sends for a deletion, so the page handles both
    // keyboards alike.
    executeJSCodeInWebview("fillInputContent('del')");
}

void NUV_BaseTradeWebViewController::keyBoardViewShouldConfirm(UQ_KeyBoardView&) { buttonAction(nullptr); }

void NUV_BaseTradeWebViewController::keyboardViewEndEdit() { buttonAction(nullptr); }

// The date picker ---------------------------------------------------------------------------------------------------

void NUV_BaseTradeWebViewController::showDatePicker(const std::string& current, const std::string& minValue,
                                                    const std::string& maxValue,
                                                    const std::string& callbackMethodName) {
    // The old date must be dropped before datePickerFinishAction runs. That call is here to remove
    // a picker still on screen; with a date left over, it would also send it to the new callback.
    callbackMethodName_ = callbackMethodName;
    dateValueStr_.reset();
    datePickerFinishAction();
    const double W = screenSize().width;
    const double height = view()->frame().size.height;
    auto picker =
        ui::DatePicker::create(platform::Rect{0, height - ui::DatePicker::kHeight, W, ui::DatePicker::kHeight});
    picker->setDatePickerMode(ui::DatePickerMode::Date);
    picker->setBackgroundColor(platform::Color::whiteColor());
    picker->setLocale("zh_CN");
    // Text that does not parse leaves the picker on the date it starts with.
    if (auto date = platform::DateFormatter::parse(current, kDateFormat)) picker->setDate(*date, true);
    picker->setMinimumDate(platform::DateFormatter::parse(minValue, kDateFormat));
    picker->setMaximumDate(platform::DateFormatter::parse(maxValue, kDateFormat));
    picker->setTag(kDatePickerTag);
    // The picker and toolbar belong to this screen's view, so a strong capture in their actions
    // would keep the screen alive through its own subviews.
    std::weak_ptr<NUV_BaseTradeWebViewController> weak = sharedAs<NUV_BaseTradeWebViewController>();
    // This action is what fills dateValueStr_. If the wheel never reports a change, closing the
    // picker sends the page nothing, not even the date it opened with.
    picker->addAction(
        [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = weak.lock()) self->handleShowDateDialog(static_cast<ui::DatePicker&>(sender));
        },
        ui::ControlEventValueChanged);
    view()->addSubview(picker);

    auto toolbar = ui::Toolbar::create(platform::Rect{0, height - ui::DatePicker::kHeight - 44, W, 44});
    toolbar->setTintColor(platform::Color::whiteColor());
    auto done = ui::BarButtonItem::createWithTitle(std::string("完成"), ui::BarButtonItemStyle::Plain,
                                                   [weak](ui::BarButtonItem&) {
                                                       if (auto self = weak.lock()) self->datePickerFinishAction();
                                                   });
    done->setTintColor(platform::Color::blackColor());
    toolbar->setItems({ui::BarButtonItem::createWithBarButtonSystemItem(ui::BarButtonSystemItem::FlexibleSpace), done});
    toolbar->setTag(kDateToolbarTag);
    view()->addSubview(toolbar);
}

void NUV_BaseTradeWebViewController::handleShowDateDialog(ui::DatePicker& picker) {
    // Without a callback there is nobody to tell, so no date is recorded.
    if (callbackMethodName_.empty()) return;
    // The wheel's day in the local zone: the zone's offset added, then read as GMT.
    const auto date = picker.date();
    // In a zone eight hours ahead, local midnight on the 1st is 16:00 GMT on the day before;
    // adding 28800 seconds makes it 00:00 GMT on the 1st, and the formatter writes the day the
    // user saw.
    const auto shifted = date.addingSeconds(platform::Clock::localTimeZone().secondsFromGMT(date));
    dateValueStr_ = platform::DateFormatter(kDateFormat, platform::TimeZone::utc()).string(shifted);
}

// Removes the picker and toolbar whether or not a day was chosen, then reports the day. The
// callback name is pasted into the script unquoted, which is why it must pass isCallbackName
// first; the date goes in as a literal.
void NUV_BaseTradeWebViewController::datePickerFinishAction() {
    for (int64_t tag : {kDateToolbarTag, kDatePickerTag})
        if (auto tagged = view()->viewWithTag(tag)) tagged->removeFromSuperview();
    if (!dateValueStr_ || !NUV_WebInterface::isCallbackName(callbackMethodName_)) return;
    executeJSCodeInWebview(callbackMethodName_ + "(" + platform::scriptLiteral(*dateValueStr_) + ")");
}
