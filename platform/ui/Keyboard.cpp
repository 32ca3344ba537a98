#include "platform/ui/Keyboard.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemKeyboardView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
// The keyboard's views sit above every app window.
constexpr double kKeyboardWindowLevel = 10000000;
} // namespace

Keyboard& Keyboard::shared() { return *LaunchScope::shared<Keyboard>(); }

Keyboard::~Keyboard() {
    if (didTimer_) didTimer_->invalidate();
}

double Keyboard::systemKeyboardHeight() {
    const Screen& screen = Screen::main();
    bool landscape = screen.isLandscape();
    double h = landscape ? 162 : (screen.bounds().size.width >= 414 ? 226 : 216);
    if (screen.hasNotch()) h += landscape ? 21 : 34;
    return h;
}

// The system keyboard's height already holds the band; an app's own keys stay above it.
double Keyboard::inputViewBand() {
    const Screen& screen = Screen::main();
    if (!screen.hasNotch()) return 0;
    return screen.isLandscape() ? 21 : 34;
}

void Keyboard::update(const std::shared_ptr<Window>& window) {
    if (scopeDepth_ > 0) return;
    // A keyboard left up for a window that is gone (a finished test's) is simply forgotten.
    if (visible_ && shownFor_.expired()) forget();
    auto responder = window ? window->firstResponder() : nullptr;
    auto input = responder ? responder->inputView() : nullptr;
    if (!responder || !(input || responder->wantsKeyboard())) {
        if (visible_) hide();
        return;
    }
    shownFor_ = window;
    auto accessory = responder->inputAccessoryView();
    double height = (input ? input->frame().size.height + inputViewBand() : systemKeyboardHeight()) +
                    (accessory ? accessory->frame().size.height : 0);
    show(responder, input, accessory, height);
}

void Keyboard::show(const std::shared_ptr<Responder>& responder, const std::shared_ptr<View>& input,
                    const std::shared_ptr<View>& accessory, double height) {
    Rect screen = Screen::main().bounds();
    Rect end(0, screen.size.height - height, screen.size.width, height);
    // Another responder taking over shows the keyboard again, even when nothing about it changes.
    if (visible_ && end == frame_ && input == inputView_ && accessory == accessoryView_ &&
        responder_.lock() == responder)
        return;
    responder_ = responder;
    Rect begin = visible_ ? frame_ : Rect(0, screen.size.height, screen.size.width, height);

    if (!host_) {
        host_ = Window::create(end);
        host_->setWindowLevel(kKeyboardWindowLevel);
    }
    for (auto& old : {inputView_, accessoryView_, systemKeyboard_})
        if (old && old != input && old != accessory && old->superview() == host_) old->removeFromSuperview();
    double top = 0;
    if (accessory) {
        double h = accessory->frame().size.height;
        accessory->setFrame(Rect(0, 0, screen.size.width, h));
        host_->addSubview(accessory);
        top = h;
    }
    std::shared_ptr<View> keys = input;
    if (!keys) {
        if (!systemKeyboard_) {
            // The text keys type into the responder the keyboard shows for at the time of the press.
            auto keys = SystemKeyboardView::create();
            keys->onText = [this](const std::string& text) {
                if (auto input = std::dynamic_pointer_cast<TextInput>(responder_.lock())) input->insertText(text);
            };
            keys->onDelete = [this] {
                if (auto input = std::dynamic_pointer_cast<TextInput>(responder_.lock())) input->deleteBackward();
            };
            systemKeyboard_ = keys;
        }
        keys = systemKeyboard_;
    }
    // The keys, the system's as an input view, end above the home indicator's band; the band takes their colour.
    const double band = inputViewBand();
    keys->setFrame(Rect(0, top, screen.size.width, height - top - band));
    host_->addSubview(keys);
    host_->setBackgroundColor(keys->backgroundColor());
    host_->setFrame(end);
    host_->setHidden(false);

    visible_ = true;
    frame_ = end;
    inputView_ = input;
    accessoryView_ = accessory;
    post(kKeyboardWillChangeFrameNotification, begin, end);
    post(kKeyboardWillShowNotification, begin, end);
    scheduleDid(kKeyboardDidShowNotification, begin, end);
}

void Keyboard::hide() {
    Rect screen = Screen::main().bounds();
    Rect begin = frame_;
    Rect end(0, screen.size.height, screen.size.width, frame_.size.height);
    visible_ = false;
    frame_ = end;
    responder_.reset();
    inputView_.reset();
    accessoryView_.reset();
    if (host_) {
        auto subs = host_->subviews();
        for (auto& sub : subs) sub->removeFromSuperview();
        host_.reset();
    }
    post(kKeyboardWillChangeFrameNotification, begin, end);
    post(kKeyboardWillHideNotification, begin, end);
    scheduleDid(kKeyboardDidHideNotification, begin, end);
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end) {
    Value info = Value::dictionary({
        {kKeyboardFrameBeginUserInfoKey, toString(begin)},
        {kKeyboardFrameEndUserInfoKey, toString(end)},
        {kKeyboardAnimationDurationUserInfoKey, kAnimationDuration},
        {kKeyboardAnimationCurveUserInfoKey, kAnimationCurve},
    });
    NotificationCenter::defaultCenter().post(name, nullptr, info);
}

void Keyboard::scheduleDid(const char* name, const Rect& begin, const Rect& end) {
    // A change that supersedes a running animation leaves only its own did-notifications.
    if (didTimer_) didTimer_->invalidate();
    didTimer_ = RunLoop::main().postDelayed(kAnimationDuration, [this, name, begin, end] {
        didTimer_.reset();
        post(kKeyboardDidChangeFrameNotification, begin, end);
        post(name, begin, end);
    });
}

Rect Keyboard::frameEnd(const Notification& notification) {
    return rectFromString(notification.userInfo[kKeyboardFrameEndUserInfoKey].asString());
}

Rect Keyboard::frameBegin(const Notification& notification) {
    return rectFromString(notification.userInfo[kKeyboardFrameBeginUserInfoKey].asString());
}

double Keyboard::animationDuration(const Notification& notification) {
    return notification.userInfo[kKeyboardAnimationDurationUserInfoKey].asReal();
}

void Keyboard::forget() {
    if (didTimer_) didTimer_->invalidate();
    didTimer_.reset();
    if (host_) {
        auto subs = host_->subviews();
        for (auto& sub : subs) sub->removeFromSuperview();
    }
    host_.reset();
    shownFor_.reset();
    responder_.reset();
    inputView_.reset();
    accessoryView_.reset();
    visible_ = false;
    frame_ = Rect();
    scopeDepth_ = 0;
}

} // namespace platform::ui
