#pragma once

#include <cstdint>
#include <memory>

namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui

// A status-bar style and visibility stored on each screen. With per-screen status-bar appearance on (the Info key
// "UIViewControllerBasedStatusBarAppearance" absent or not NO) a change asks the platform to read the screens'
// answers again; with it off the application's status bar changes at once. Main thread only.
namespace UQ_StatusBarStyle {

// NO and 0 (the default style) when never set.
bool uq_statusBarHidden(const platform::ui::ViewController& self);
int64_t uq_statusBarStyle(const platform::ui::ViewController& self);
void setUq_statusBarHidden(platform::ui::ViewController& self, bool hidden);
void setUq_statusBarStyle(platform::ui::ViewController& self, int64_t style);
// Style 0, shown.
void uq_statusBarRestoreDefaults(platform::ui::ViewController& self);
// A screen's answers to the platform: the stored values.
bool prefersStatusBarHidden(const platform::ui::ViewController& self);
int64_t preferredStatusBarStyle(const platform::ui::ViewController& self);
bool statusBarAppearanceCheck();
// In a navigation stack the top screen decides.
std::shared_ptr<platform::ui::ViewController>
childViewControllerForStatusBarStyle(const platform::ui::NavigationController& self);
std::shared_ptr<platform::ui::ViewController>
childViewControllerForStatusBarHidden(const platform::ui::NavigationController& self);

} // namespace UQ_StatusBarStyle
