#include "widgets/NUV_BaseTextViewController.h"
#include "widgets/NUV_imgLabelTextField.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::at;
using testsupport::count;
using testsupport::hex;
using testsupport::near;

namespace {

struct Style {
    const char* name;
    int type;
    Color background; // "Base_Normal_Background_Color"
};
const Style kStyles[] = {{"DAY", 0, hex(0xF5F6F8)}, {"NIGHT", 1, hex(0x111318)}};

void useStyle(const Style& s) {
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
    NUV_Skin::setSkinType(s.type);
}

} // namespace

// Three form rows as the login form builds them: icon, label and icon with a trailing button.
TEST(InputRowSnapshot, FormRowsInTheDayAndTheNightStyle) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();

    for (const Style& s : kStyles) {
        SCOPED_TRACE(s.name);
        useStyle(s);
        const Color text = *NUV_Skin::color("News_FontColor_DetailTitle");
        const Color hint = *NUV_Skin::color("News_FontColor_DetailText");
        const Color accent = hex(0x2B6DE5);
        auto window = ui::Window::create();
        UQ_Skin::setUq_backgroundColorCollector(*window,
                                                UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
        window->makeKeyAndVisible();

        auto field = [&](const std::string& content, const std::string& placeholder) {
            auto f = ui::TextField::create();
            f->setFont(platform::Font::systemFont(15));
            f->setTextColor(text);
            f->setPlaceholder(placeholder);
            f->setPlaceholderColor(hint);
            f->setText(content);
            return f;
        };
        auto phone = NUV_imgLabelTextField::create(Rect{20, 100, 335, 50}, platform::Image::named("Alert_left_dianzan"),
                                                   field("13800138000", "请输入手机号"), 40.0);
        auto label = ui::Label::create(Rect{12, 10, 60, 30});
        label->setText("密码");
        label->setFont(platform::Font::systemFont(15));
        label->setTextColor(text);
        auto password = NUV_imgLabelTextField::create(Rect{20, 170, 335, 50}, label, field("", "请输入密码"), 80.0);
        auto send = ui::Button::buttonWithType(ui::ButtonType::Custom);
        send->setTitle(std::string("获取验证码"), ui::ControlStateNormal);
        send->setTitleColor(accent, ui::ControlStateNormal);
        send->titleLabel()->setFont(platform::Font::systemFont(14));
        auto code =
            NUV_imgLabelTextField::create(Rect{20, 240, 335, 50}, platform::Image::named("Alert_right_dianzan"),
                                          field("", "请输入验证码"), std::shared_ptr<ui::View>(send), 40.0, 235.0);
        for (const auto& row : {phone, password, code}) {
            row->setBackgroundColor(s.type == 0 ? Color::whiteColor() : hex(0x1A1D24));
            row->setCornerRadius(4, hint);
            window->addSubview(row);
        }
        platform::RunLoop::main().runOnce(0);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, s.name));
        const Color row = s.type == 0 ? Color::whiteColor() : hex(0x1A1D24);
        EXPECT_TRUE(near(at(*shot, 10, 10), s.background));
        EXPECT_TRUE(near(at(*shot, 20 + 330, 100 + 25), row));
        // The typed number in the text colour, the placeholders in the hint colour, the button title in the accent.
        EXPECT_GT(count(*shot, {20 + 39, 100, 150, 50}, text, 0.1), 20);
        EXPECT_GT(count(*shot, {20 + 80, 170, 150, 50}, hint, 0.1), 20);
        EXPECT_GT(count(*shot, {20 + 235, 240, 100, 50}, accent, 0.1), 20);
        // The rounded border in the hint colour along the top edge.
        EXPECT_TRUE(near(at(*shot, 20 + 160, 100 + 0.25), hint, 0.1));
        window->setHidden(true);
    }
}

// The disclaimer page as the settings screens show it: pushed, a title and a text with a line spacing of 10.
TEST(TextPageSnapshot, DisclaimerInTheDayAndTheNightStyle) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();

    std::string body;
    for (int i = 0; i < 6; ++i)
        body += "本软件所提供的行情、资讯及分析数据仅供参考，不构成任何投资建议。投资者据此操作，风险自担。"
                "证券市场有风险，入市需谨慎。\n";
    for (const Style& s : kStyles) {
        SCOPED_TRACE(s.name);
        useStyle(s);
        auto root = ui::ViewController::create();
        auto navigation = ui::NavigationController::create(root);
        auto window = ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        auto page = NUV_BaseTextViewController::create();
        navigation->pushViewController(page, false);
        page->setTextViewWithTitleText("免责声明");
        page->setTextViewWithText(body, 10);
        platform::RunLoop::main().runOnce(0);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, s.name));
        // The page below the 64 points of bars, in the skin's background.
        const Rect scroll = page->scrollView()->convertRectToView(page->scrollView()->bounds(), nullptr);
        EXPECT_EQ(scroll.origin.y, 64);
        EXPECT_TRUE(near(at(*shot, 5, 64 + 300), s.background));
        // The title's ink in the top 80 points, the text's from y 90, and nothing of the text between them.
        const Color title = *NUV_Skin::color("News_FontColor_DetailTitle");
        const Color text = *NUV_Skin::color("News_FontColor_DetailText");
        EXPECT_GT(count(*shot, {15, 64, 345, 80}, title, 0.08), 50);
        EXPECT_GT(count(*shot, {15, 64 + 90, 345, 200}, text, 0.08), 200);
        EXPECT_EQ(count(*shot, {15, 64 + 80, 345, 9}, text, 0.03), 0);
        // The grey back button in the day skin; in the night skin the base screens' light one on the dark bar.
        if (s.type == 0)
            EXPECT_GT(count(*shot, {0, 20, 50, 44}, hex(0x999999), 0.05), 20);
        else
            EXPECT_GT(count(*shot, {0, 20, 50, 44}, hex(0xE6E8EB), 0.05), 20);
        window->setHidden(true);
    }
}
