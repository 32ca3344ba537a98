/*
 * Gives the feedback tests a common base: it sets the app id, shows a navigation controller and
 * pushes the screen under test. Tests then act on the screen, call settled() to let network calls
 * end and settle() to let the interface catch up, and read the outcome through the request and
 * label helpers. Requests are read from station 0, whose captures last until a test clears them.
 */
#pragma once

// The feedback screens pushed as their openers push them, beside the development station, on the test clock.

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include "me/MeScreensFixture.h"
#include "support/Labels.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace feedbacktest {

inline std::string repeated(const std::string& unit, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += unit;
    return text;
}

class FeedbackFixture : public metest::MeScreensFixture {
protected:
    // Both paths end in the app id that SetUp stores in the settings, so the two must change
    // together or no captured request will match.
    static constexpr const char* kAddPath = "/api/system/feedback/add/app1/";
    static constexpr const char* kSelectPath = "/api/system/feedback/select/app1/";

    void SetUp() override {
        MeScreensFixture::SetUp();
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        show<NUV_BaseNavigationController>(platform::ui::ViewController::create());
        // Kept so that a test can tell by identity that a screen has been left.
        root = navigation->topViewController();
    }
    // Pushed with the tab bar hidden.
    template <class Screen>
    std::shared_ptr<Screen> open() {
        auto screen = Screen::create();
        screen->setHidesBottomBarWhenPushed(true);
        return push(screen);
    }
    // Waits until every call has ended.
    bool settled() {
        // Also true when no call was ever started, so a test that expects a request must check
        // sent() as well.
        return waitOnClock([] { return NUV_ConnectionManager::connection()->connectionArray().empty(); });
    }
    void settle() {
        // The clock moves first, so that work falling due in this step can run in the loop pass
        // that follows.
        clock().advance(1);
        platform::RunLoop::main().runOnce();
    }
    size_t sent(const char* path = kAddPath) { return at(0).capturedRequests(path).size(); }
    platform::Value lastBody(const char* path = kAddPath) {
        auto captured = at(0).capturedRequests(path);
        // No request and an unreadable body both give a null value; check sent() first to tell
        // them apart.
        if (captured.empty()) return platform::Value();
        auto body = platform::json::parse(captured.back().body);
        return body.ok() ? body.value() : platform::Value();
    }
    // Every label text of the alert on screen, joined by "|".
    std::string alertText() const {
        auto alert = alertOnScreen();
        return alert ? labelTexts(*alert) : "";
    }
    // How many labels outside the navigation controller's view (toasts) show the text.
    size_t toasts(const std::string& text) const {
        return testsupport::countLabels(window, text, {testsupport::LabelsSeen::all, navigation->view().get()});
    }
    static std::string labelTexts(const platform::ui::View& view) {
        std::string texts;
        if (auto label = dynamic_cast<const platform::ui::Label*>(&view)) texts += label->text() + "|";
        if (auto body = dynamic_cast<const platform::ui::TextView*>(&view)) texts += body->text() + "|";
        // Goes down the whole tree, parents before children, without asking whether a view is
        // hidden.
        for (const auto& child : view.subviews()) texts += labelTexts(*child);
        return texts;
    }
    static std::shared_ptr<platform::ui::Button> buttonTitled(const platform::ui::View& view,
                                                              const std::string& title) {
        for (const auto& sub : view.subviews()) {
            if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(sub))
                if (button->titleForState(platform::ui::ControlStateNormal).value_or("") == title) return button;
            // Searches depth first and returns the first button whose normal title matches
            // exactly, or null if there is none.
            if (auto found = buttonTitled(*sub, title)) return found;
        }
        return nullptr;
    }

    std::shared_ptr<platform::ui::ViewController> root;
};

} // namespace feedbacktest
