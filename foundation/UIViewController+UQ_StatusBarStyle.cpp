/*
 * Keeps a status-bar style and a hidden flag as values attached to each screen, and brings changes
 * to the status bar. Setters store first, then either ask the platform to query the screens again
 * or set the application's bar directly, as the app-wide switch decides. On a query, the platform
 * gets the stored values, and a navigation controller passes the question to its top screen.
 */
#include "foundation/UIViewController+UQ_StatusBarStyle.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewController.h"

using platform::ui::Application;
using platform::ui::ViewController;

namespace UQ_StatusBarStyle {

namespace {

// Only the addresses of these two serve as keys, so they must stay separate variables; their
// values are not read.
const char kHiddenKey = 0;
const char kStyleKey = 0;

template <class T>
T stored(const ViewController& self, const char* key) {
    const std::any* value = self.attachedValue(key);
    // The cast throws when the stored type differs from T, so the setters must store exactly bool
    // and int64_t. A value never set reads as false or 0.
    return value ? std::any_cast<T>(*value) : T{};
}

platform::ui::StatusBarStyle styleOf(int64_t style) { return static_cast<platform::ui::StatusBarStyle>(style); }

} // namespace

bool uq_statusBarHidden(const ViewController& self) { return stored<bool>(self, &kHiddenKey); }

int64_t uq_statusBarStyle(const ViewController& self) { return stored<int64_t>(self, &kStyleKey); }

void setUq_statusBarHidden(ViewController& self, bool hidden) {
    // Stored before the update request, because the platform's query reads this value. It is
    // stored in the other mode too, so the getter still returns it.
    self.setAttachedValue(&kHiddenKey, hidden);
    if (statusBarAppearanceCheck())
        self.setNeedsStatusBarAppearanceUpdate();
    else
        Application::shared()->setStatusBarHidden(hidden);
}

void setUq_statusBarStyle(ViewController& self, int64_t style) {
    self.setAttachedValue(&kStyleKey, style);
    if (statusBarAppearanceCheck())
        self.setNeedsStatusBarAppearanceUpdate();
    else
        Application::shared()->setStatusBarStyle(styleOf(style));
}

void uq_statusBarRestoreDefaults(ViewController& self) {
    if (statusBarAppearanceCheck()) {
        // The setters are used here so that the screen's stored values are reset and its later
        // answers are the defaults.
        setUq_statusBarStyle(self, 0);
        setUq_statusBarHidden(self, false);
        return;
    }
    // In this mode only the application's bar is reset; the values stored on the screen stay as
    // they were.
    Application::shared()->setStatusBarStyle(styleOf(0));
    Application::shared()->setStatusBarHidden(false);
}

bool prefersStatusBarHidden(const ViewController& self) { return uq_statusBarHidden(self); }

int64_t preferredStatusBarStyle(const ViewController& self) { return uq_statusBarStyle(self); }

bool statusBarAppearanceCheck() { return Application::viewControllerBasedStatusBarAppearance(); }

std::shared_ptr<ViewController> childViewControllerForStatusBarStyle(const platform::ui::NavigationController& self) {
    return self.topViewController();
}

std::shared_ptr<ViewController> childViewControllerForStatusBarHidden(const platform::ui::NavigationController& self) {
    return self.topViewController();
}

} // namespace UQ_StatusBarStyle
