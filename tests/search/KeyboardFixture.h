#pragma once

// Keyboard tests: a text field in a key window with a keyboard as its input view, the test clock, and helpers that
// find keys by title or tag on the page a person sees.

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Input.h"
#include "support/WidgetFixture.h"

#include <memory>
#include <string>

namespace testsupport {

class KeyboardFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        clock.setLocal(2026, 3, 2, 10, 30, 0);
        field = platform::ui::TextField::create(platform::Rect{20, 100, 200, 30});
        window->addSubview(field);
    }

    void setScreenWidth(double width, double height = 667) {
        platform::ScreenProfile screen;
        screen.width = width;
        screen.height = height;
        platform::Device::setScreen(screen);
    }

    // Makes the field first responder, which shows its input view, and settles the keyboard's animation.
    void showKeyboard() {
        ASSERT_TRUE(platform::ui::drive::showKeyboard(*field));
        settle();
    }
    void settle() {
        clock.advance(0.3);
        platform::RunLoop::main().runOnce();
    }

    // The first button below the view, depth first, whose normal title is the text.
    static std::shared_ptr<platform::ui::Button> buttonTitled(const platform::ui::View& view,
                                                              const std::string& title) {
        for (const auto& sub : view.subviews()) {
            if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(sub))
                if (button->titleForState(platform::ui::ControlStateNormal).value_or("") == title) return button;
            if (auto found = buttonTitled(*sub, title)) return found;
        }
        return nullptr;
    }
    static std::shared_ptr<platform::ui::Button> buttonTagged(platform::ui::View& view, int64_t tag) {
        return std::dynamic_pointer_cast<platform::ui::Button>(view.viewWithTag(tag));
    }

    platform::TestClock clock;
    std::shared_ptr<platform::ui::TextField> field;
};

} // namespace testsupport
