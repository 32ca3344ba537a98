#pragma once

// The Me tab's pushed screens in the app's navigation controller on a key window, with the app's resources and
// skins, beside one development station serving every site, on the test clock.

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/ShellScreens.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/ScreenFixture.h"
#include "widgets/HOLV_AlertView.h"

#include <memory>
#include <string>

namespace metest {

class MeScreensFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        shelltest::useAppResources();
        NUV_Skin::setSkinType(0);
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
    }
    void TearDown() override {
        switchSkin("DAY");
        ScreenFixture::TearDown();
    }
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }
    // The screen pushed over a plain root, as the Me tab pushes it.
    template <class Screen>
    std::shared_ptr<Screen> push(const std::shared_ptr<Screen>& screen) {
        if (!navigation) show<NUV_BaseNavigationController>(platform::ui::ViewController::create());
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        return screen;
    }
    platform::Rect inWindow(const platform::ui::View& view) {
        return view.convertRectToView(view.bounds(), window.get());
    }
    std::shared_ptr<HOLV_AlertView> alertOnScreen() const {
        for (const auto& v : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<HOLV_AlertView>(v)) return alert;
        return nullptr;
    }
    // Presses an alert's button and lets the alert fade out.
    void pressAlertButton(const std::shared_ptr<platform::ui::View>& alert, int64_t tag) {
        auto button = std::dynamic_pointer_cast<platform::ui::Button>(alert->viewWithTag(tag));
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
        clock().advance(1);
    }
};

} // namespace metest
