#pragma once

// Keyboard tests: a text field in a key window with a keyboard as its input view, the test clock, and helpers that
// find keys by title or tag on the page a person sees.

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Input.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "support/WidgetFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Frames computed from fractions: equal to within rounding.
inline void expectRect(const platform::Rect& actual, const platform::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

// Screens either way round, with the side band a turned notch screen keeps clear at each side.
struct SideBandCase {
    double width, height, band;
};
inline constexpr SideBandCase kSideBandCases[] = {{896, 414, 44}, {812, 375, 44}, {667, 375, 0}, {414, 896, 0}};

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

    // The input keyboard of the type, as the field's input view the height the factories give it, shown.
    std::shared_ptr<UQ_KeyBoardView> bindInputKeyboard(uint64_t type, uint64_t style,
                                                       const std::weak_ptr<UQ_KeyBoardViewDelegate>& delegate) {
        const auto screen = platform::Device::screen();
        const double height = UQ_KeyBoardView::keyBoardHeight(screen.width);
        auto keyboard = UQ_KeyBoardView::create(platform::Rect{0, screen.height - height, screen.width, height}, type,
                                                style, delegate, field);
        field->setInputView(keyboard);
        showKeyboard();
        return keyboard;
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
    // Every button below the view, depth first.
    static std::vector<std::shared_ptr<platform::ui::Button>> buttonsBelow(const platform::ui::View& view) {
        std::vector<std::shared_ptr<platform::ui::Button>> found;
        for (const auto& sub : view.subviews()) {
            if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(sub)) found.push_back(button);
            auto below = buttonsBelow(*sub);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
    static std::shared_ptr<platform::ui::Button> buttonTagged(platform::ui::View& view, int64_t tag) {
        return std::dynamic_pointer_cast<platform::ui::Button>(view.viewWithTag(tag));
    }

    platform::TestClock clock;
    std::shared_ptr<platform::ui::TextField> field;
};

} // namespace testsupport
