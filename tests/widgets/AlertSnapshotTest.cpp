/*
 * Renders alerts into a window in the day and the night style and checks sampled pixels against
 * each style's colours. Each pass selects the style first, then builds the alert, shows it, adds
 * it to the window and lets the fade finish before taking the snapshot at scale 2. The alert is
 * removed at the end of a pass, so the next picture starts from a plain white window. Every
 * picture is also written out as a PNG whose path is put in the failure trace.
 */
#include "widgets/NUV_AlertView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

#include "support/Pixels.h"
#include "support/SourcePaths.h"
#include <cmath>
#include <functional>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::count;
using testsupport::hex;
using testsupport::near;

namespace {} // namespace

TEST(AlertSnapshot, MessageAlertInTheDayAndTheNightStyle) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto window = ui::Window::create();
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();

    // The colours expected in one style: the panel, the cancelling title on the left and the
    // confirming title on the right.
    struct Style {
        const char* name;
        Color panel, leftTitle, rightTitle;
    };
    for (const Style& s : {Style{"DAY", hex(0xFFFFFF), hex(0x646A73), hex(0x2B6DE5)},
                           Style{"NIGHT", hex(0x1A1D24), hex(0xA3A9B3), hex(0x3D7EFF)}}) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
        // Style name and skin type are separate settings; if only one were switched, the alert
        // could mix both styles.
        NUV_Skin::setSkinType(std::string(s.name) == "NIGHT" ? 1 : 0);
        auto alert =
            NUV_AlertView::initLabelAlertViewWithTitle("温馨提示", "当前网络不可用，请检查网络设置后重试。",
                                                       std::nullopt, platform::TextAlignment::Center, "取消", "确定");
        alert->alertViewShow();
        window->addSubview(alert);
        // The fade-in takes 0.3 s; an earlier snapshot would catch the alert half transparent and
        // no colour would match.
        clock.advance(0.3);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        const std::string path = testsupport::writeSnapshotPNG(*shot, s.name);
        EXPECT_FALSE(path.empty());
        SCOPED_TRACE(std::string(s.name) + " " + path);
        // The panel (30, 264, 315 x 125) in its style's colour, the dimmed white around it.
        EXPECT_TRUE(near(shot->pixel(2 * 35, 2 * 270), s.panel));
        // The sample is left of the panel, which begins at x = 30. The white window shows through
        // dimmed to 0.7.
        EXPECT_TRUE(near(shot->pixel(2 * 10, 2 * 100), Color::white(0.7), 0.02));
        // The title, the body and the two button titles draw ink inside their frames.
        EXPECT_GT(count(*shot, {30 + 42.5, 264 + 85, 110, 25}, s.leftTitle, 0.12), 10);
        // The confirming title reads on the panel's own colour: the buttons have no background.
        EXPECT_GT(count(*shot, {30 + 162.5, 264 + 85, 110, 25}, s.rightTitle, 0.12), 10);
        // The rectangle is the button's frame inside the panel, (162.5, 85, 110, 25), moved by the
        // panel's origin (30, 264). A large count of panel-coloured pixels within a tight
        // tolerance rules out a filled button, while the title's ink needs only a few pixels at a
        // looser one.
        EXPECT_GT(count(*shot, {30 + 162.5, 264 + 85, 110, 25}, s.panel, 0.02), 1000);
        alert->removeFromSuperview();
    }
}

namespace {

// Holds a function and not a finished alert, so that every style gets a new alert built after that
// style was selected.
struct Scene {
    const char* name;
    std::function<std::shared_ptr<NUV_AlertView>()> make;
};

} // namespace

TEST(AlertSnapshot, ThreeButtonTableAndMarkupAlertsInBothStyles) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto window = ui::Window::create();
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();

    const std::vector<Scene> scenes = {
        {"three-buttons",
         [] { return NUV_AlertView::createAlertViewWithTitle("选择操作", "取消", "买入", "卖出", 1, nullptr); }},
        {"password-rows",
         [] {
             // The second list is read in pairs of row title and placeholder, so these four
             // strings make two password rows.
             return NUV_AlertView::initTableAndTextFieldAlertViewWithTitle(
                 "账户确认", {"资金账号 10086"}, {"交易密码", "请输入6位数字", "资金密码", "请输入6位数字"}, "取消",
                 "确定");
         }},
        {"markup-body",
         [] {
             // The body has a closed tag pair, the form that the alert turns into attributed text.
             return NUV_AlertView::createAlertViewWithTextViewWithTextViewBottomLine(
                 0, "<b>系统升级</b>通知：<br/>今晚 22:00 至 23:00 暂停服务。", true, "公告", std::nullopt,
                 std::string("知道了"), 1, nullptr);
         }},
    };
    struct Style {
        const char* name;
        Color panel;
    };
    for (const Style& s : {Style{"DAY", hex(0xFFFFFF)}, Style{"NIGHT", hex(0x1A1D24)}}) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
        NUV_Skin::setSkinType(std::string(s.name) == "NIGHT" ? 1 : 0);
        for (const auto& scene : scenes) {
            auto alert = scene.make();
            alert->alertViewShow();
            window->addSubview(alert);
            clock.advance(0.3);
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            const std::string path = testsupport::writeSnapshotPNG(*shot, std::string(scene.name) + "-" + s.name);
            SCOPED_TRACE(path);
            // The panel's place is read from the alert because its height differs by scene. The
            // sample is 8 points in from the corner, doubled before the cast so that half points
            // survive: a top of 253.5 gives 2 x 261.5 = pixel row 523.
            const Rect panel = alert->displayView()->frame();
            EXPECT_TRUE(near(shot->pixel(int(2 * (panel.minX() + 8)), int(2 * (panel.minY() + 8))), s.panel));
            // This corner lies outside each scene's panel and shows the dimmed white window.
            EXPECT_TRUE(near(shot->pixel(2 * 10, 2 * 10), Color::white(0.7), 0.02));
            alert->removeFromSuperview();
        }
    }
}
