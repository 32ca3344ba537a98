#include "app/ScreenSearch.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;

// A person aims at an empty field by the hint it shows, and at a filled one by its text.
TEST(ScreenSearchTest, AnEmptyFieldShowsItsPlaceholder) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto field = ui::TextField::create(platform::Rect(20, 100, 200, 30));
    field->setPlaceholder("请输入您的手机号码");
    window->addSubview(field);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(app::shownText(*field), "请输入您的手机号码");
    EXPECT_EQ(app::topViewShowing("请输入您的手机号码"), field);
    field->setText("139");
    EXPECT_EQ(app::shownText(*field), "139");
    EXPECT_FALSE(app::topViewShowing("请输入您的手机号码"));
    EXPECT_EQ(app::topViewShowing("139"), field);
    window->setHidden(true);
}

} // namespace
