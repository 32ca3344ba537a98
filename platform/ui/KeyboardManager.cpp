#include "platform/ui/KeyboardManager.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

namespace {

std::shared_ptr<View> focusedView(const std::shared_ptr<Window>& window) {
    if (!window) return nullptr;
    auto view = std::dynamic_pointer_cast<View>(window->firstResponder());
    return view && dynamic_cast<TextInput*>(view.get()) ? view : nullptr;
}

// The view of the screen on top in the window: the last presented one, else the root's.
std::shared_ptr<View> topScreenView(const std::shared_ptr<Window>& window) {
    auto controller = window->rootViewController();
    if (!controller) return nullptr;
    while (auto presented = controller->presentedViewController()) controller = presented;
    return controller->viewIfLoaded();
}

// The view that moves: the page a navigation shows, when the field is on such a page and the navigation's bar shows,
// so the bar stays where it is and the page slides under it; else the top screen itself.
std::shared_ptr<View> pageOf(const std::shared_ptr<View>& field, const std::shared_ptr<View>& screen) {
    std::shared_ptr<ViewController> controller;
    for (auto v = field->superview(); v && v != screen && !controller; v = v->superview())
        controller = std::dynamic_pointer_cast<ViewController>(v->viewController());
    for (; controller; controller = controller->parentViewController()) {
        auto parent = controller->parentViewController();
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parent))
            return navigation->navigationBarHidden() ? screen : controller->viewIfLoaded();
    }
    return screen;
}

// Where, in the window, the top of a field may rise to: below the status bar, and below the bar of the page's
// navigation (the page slides under the bar, the field must not).
double ceilingFor(const View& page, const View& screen, const Rect& pageTopInWindow) {
    double ceiling = StatusBar::shared().frame().maxY();
    if (&page == &screen) return ceiling;
    ceiling = std::max(ceiling, pageTopInWindow.origin.y);
    auto controller = std::dynamic_pointer_cast<ViewController>(page.viewController());
    if (auto navigation = controller ? controller->navigationController() : nullptr;
        navigation && !navigation->navigationBarHidden()) {
        const auto& bar = navigation->navigationBar();
        ceiling = std::max(ceiling, bar->convertRectToView(bar->bounds(), nullptr).maxY());
    }
    return ceiling;
}

} // namespace

std::shared_ptr<KeyboardManager> KeyboardManager::shared() { return LaunchScope::shared<KeyboardManager>(); }

KeyboardManager::~KeyboardManager() {
    if (auto window = tapWindow_.lock(); window && tap_) window->removeGestureRecognizer(tap_.get());
}

void KeyboardManager::setEnable(bool enable) {
    APP_ASSERT_MAIN_THREAD();
    if (enable_ == enable) return;
    enable_ = enable;
    if (enable) {
        observe();
    } else {
        tokens_.clear();
        restore();
        removeTap();
    }
}

void KeyboardManager::setShouldResignOnTouchOutside(bool resign) {
    shouldResignOnTouchOutside_ = resign;
    if (!resign) removeTap();
}

void KeyboardManager::observe() {
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<KeyboardManager> weak = std::static_pointer_cast<KeyboardManager>(shared_from_this());
    auto on = [&](const char* name, std::function<void(KeyboardManager&, const Notification&)> handler) {
        tokens_.push_back(center.addObserverForName(name, [weak, handler](const Notification& n) {
            if (auto self = weak.lock()) handler(*self, n);
        }));
    };
    on(kKeyboardWillShowNotification, [](KeyboardManager& m, const Notification& n) { m.keyboardWillShow(n); });
    on(kKeyboardWillChangeFrameNotification, [](KeyboardManager& m, const Notification& n) { m.keyboardWillShow(n); });
    on(kKeyboardWillHideNotification, [](KeyboardManager& m, const Notification&) { m.keyboardWillHide(); });
    // Moving from one field to another keeps the keyboard up: the new field is brought into view by itself.
    on(kTextFieldTextDidBeginEditingNotification, [](KeyboardManager& m, const Notification&) { m.editingBegan(); });
    on(kTextViewTextDidBeginEditingNotification, [](KeyboardManager& m, const Notification&) { m.editingBegan(); });
}

void KeyboardManager::keyboardWillShow(const Notification& notification) {
    adjust(Keyboard::frameEnd(notification).origin.y);
    installTap();
}

void KeyboardManager::keyboardWillHide() {
    restore();
    removeTap();
}

void KeyboardManager::editingBegan() {
    if (!Keyboard::shared().visible()) return;
    adjust(Keyboard::shared().frame().origin.y);
    installTap();
}

void KeyboardManager::adjust(double keyboardTop) {
    auto window = Window::keyWindow();
    auto field = focusedView(window);
    if (!field) return;
    auto screen = topScreenView(window);
    if (!screen) return;
    auto page = pageOf(field, screen);
    auto moved = movedView_.lock();
    if (moved && moved != page) restore();
    if (!movedView_.lock()) {
        movedView_ = page;
        originalFrame_ = page->frame();
    }
    Rect inWindow = field->convertRectToView(field->bounds(), nullptr);
    double overlap = inWindow.origin.y + inWindow.size.height + distance_ - keyboardTop;
    Rect frame = page->frame();
    // Up by the overlap, back down when there is room, never below where the page stood.
    double y = std::min(originalFrame_.origin.y, frame.origin.y - overlap);
    // Never so far that the field's top passes under the status bar or the page's bar: the field may then stay partly
    // behind the keyboard, but the screen's bar and the field's own top stay readable.
    const double shift = frame.origin.y - originalFrame_.origin.y;
    const double fieldTop = inWindow.origin.y - shift;
    Rect pageTop = page->superview() ? page->superview()->convertRectToView(originalFrame_, nullptr) : originalFrame_;
    const double room = fieldTop - ceilingFor(*page, *screen, pageTop);
    y = std::max(y, originalFrame_.origin.y - std::max(0.0, room));
    frame.origin.y = y;
    page->setFrame(frame);
}

void KeyboardManager::restore() {
    if (auto screen = movedView_.lock()) screen->setFrame(originalFrame_);
    movedView_.reset();
}

void KeyboardManager::installTap() {
    if (!shouldResignOnTouchOutside_) return;
    auto window = Window::keyWindow();
    if (!window || (tap_ && tapWindow_.lock() == window)) return;
    removeTap();
    std::weak_ptr<KeyboardManager> weak = std::static_pointer_cast<KeyboardManager>(shared_from_this());
    tap_ = TapGestureRecognizer::create([weak](GestureRecognizer& r) {
        if (auto self = weak.lock(); self && r.state() == kGestureRecognized) self->tapped();
    });
    // The touch still reaches what was tapped.
    tap_->setCancelsTouchesInView(false);
    window->addGestureRecognizer(tap_);
    tapWindow_ = window;
}

void KeyboardManager::removeTap() {
    if (auto window = tapWindow_.lock(); window && tap_) window->removeGestureRecognizer(tap_.get());
    // The tap that ends editing removes its own recogniser from inside its action: keep it to the next turn.
    if (tap_) RunLoop::main().post([keep = std::move(tap_)] {});
    tap_.reset();
    tapWindow_.reset();
}

void KeyboardManager::tapped() {
    auto window = tapWindow_.lock();
    if (!window || !tap_) return;
    // Taps on controls (the field itself, buttons) and on text views keep editing going.
    for (auto v = window->hitTest(tap_->locationInView(window.get()), nullptr); v; v = v->superview())
        if (dynamic_cast<Control*>(v.get()) || dynamic_cast<TextInput*>(v.get())) return;
    window->endEditing(true);
}

} // namespace platform::ui
