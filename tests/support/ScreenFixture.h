#pragma once

// A screen as the app shows it, for screen tests: at the root of a navigation controller in a key window that
// covers the device's screen, beside the development station of StationFixture.h.

#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "support/StationFixture.h"

#include <memory>

namespace testsupport {

class ScreenFixture : public StationFixture {
protected:
    // Puts the screen at the root of a navigation controller (the app's own class, when given) in a new key window
    // and runs the end-of-turn pass, so the screen has appeared, been laid out and drawn. The test clock is
    // installed first, so the screen's timers run on it.
    template <class Navigation = platform::ui::NavigationController>
    std::shared_ptr<Navigation> show(const std::shared_ptr<platform::ui::ViewController>& screen) {
        auto nav = showBeforeAnyTurn<Navigation>(screen);
        platform::RunLoop::main().runOnce();
        return nav;
    }
    // The same, before the loop turns: the screen has loaded and appeared but no answer can have reached it yet,
    // for what a screen shows before the station answers.
    template <class Navigation = platform::ui::NavigationController>
    std::shared_ptr<Navigation> showBeforeAnyTurn(const std::shared_ptr<platform::ui::ViewController>& screen) {
        clock();
        auto nav = Navigation::create(screen);
        window = platform::ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        navigation = nav;
        return nav;
    }
    // A finger pressed on the view at the point (in its coordinates), to hold and move for cross lines.
    std::unique_ptr<platform::ui::drive::HoldingFinger> press(const platform::ui::View& view, platform::Point at) {
        return platform::ui::drive::HoldingFinger::press(view, at);
    }
    void TearDown() override {
        if (window) window->setHidden(true);
        StationFixture::TearDown();
    }

    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

} // namespace testsupport
