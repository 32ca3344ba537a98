/*
 * Renders four alert layouts in the day and night skins to PNG files and samples two pixels of
 * each picture. Every pass sets skin and screen first, then builds a window and an alert, shows
 * it, runs the test clock past the fade and takes the snapshot. The pixel checks cover the panel's
 * fill and the dimmed backdrop; the written images are there for looking at the rest.
 */
#include "widgets/HOLV_AlertView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

#include "support/Pixels.h"
#include "support/SourcePaths.h"
#include <algorithm>
#include <cmath>
#include <functional>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::near;

namespace {

// The alert is made through a function, not stored ready-made, because its layout depends on the
// skin and screen that the loop sets just before calling it.
struct Scene {
    const char* name;
    bool landscape;
    std::function<std::shared_ptr<HOLV_AlertView>()> make;
};

} // namespace

TEST(HolvAlertSnapshot, PictureHorizontalPlainAndThreeButtonAlertsInBothStyles) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();

    const std::vector<Scene> scenes = {
        {"holv-picture", false,
         [] {
             return HOLV_AlertView::createAlertViewWithImageName(
                 "Alert_left_dianzan", -20, "委托已提交，请留意成交回报。", platform::TextAlignment::Center, "下单成功",
                 "", "取消", "查看委托", 1, nullptr);
         }},
        {"holv-picture-landscape", true,
         [] {
             return HOLV_AlertView::createHorAlertViewWithImageName("tabbarLine", 0, "行情已切换为横屏显示。",
                                                                    platform::TextAlignment::Center, "提示", "横屏", "",
                                                                    "知道了", 1, nullptr);
         }},
        {"holv-plain", false,
         [] {
             return HOLV_AlertView::createAlertViewWithTitle("温馨提示", "当前网络不可用，请检查网络设置后重试。",
                                                             platform::TextAlignment::Center, "取消", "确定", 1,
                                                             nullptr);
         }},
        {"holv-three-buttons", false,
         [] {
             return HOLV_AlertView::createAlertViewWithImageName("Alert_left_dianzan", 0, "新功能", "自选股支持分组",
                                                                 "以后再说", "去体验", "了解更多", 1, nullptr);
         }},
    };
    for (const char* style : {"DAY", "NIGHT"}) {
        // The skin is held in two places, as a style name and as a number, and both have to agree
        // before the alert is built and the expected panel colour is looked up.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        for (const auto& scene : scenes) {
            platform::Device::setScreen(scene.landscape ? platform::ScreenProfile{667, 375, 2}
                                                        : platform::ScreenProfile{375, 667, 2});
            auto window = ui::Window::create();
            // The backdrop check relies on this white: it is what shows through the overlay.
            window->setBackgroundColor(Color::whiteColor());
            window->makeKeyAndVisible();
            auto alert = scene.make();
            alert->alertViewShow();
            window->addSubview(alert);
            // The landscape alert fades in over 0.5 s, so an earlier snapshot would catch the
            // overlay half transparent.
            clock.advance(0.5);
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            // Scene and style together keep the names apart, as in "holv-plain-NIGHT".
            const std::string path = testsupport::writeSnapshotPNG(*shot, std::string(scene.name) + "-" + style);
            SCOPED_TRACE(path);
            // The panel in its style's colour (the landscape panel is always white), the dimmed white around it.
            const Color panel = scene.landscape
                                    ? Color::whiteColor()
                                    : *UQ_SkinCollector::colorCollector("FSKLine_Background_Color")->uq_color();
            const Rect p = alert->displayView()->frame();
            // Sampled on screen: a picture as tall as a quarter of its width pushes the landscape panel's foot below.
            const double bottom = std::min(p.maxY(), window->bounds().maxY());
            // Points become pixels at the snapshot's scale of 2, so a panel starting at x = 25 is
            // sampled in column 2 * (25 + 4) = 58. Staying 4 points inside the left and lower
            // edges keeps clear of the alert's content.
            const int px = int(2 * (p.minX() + 4)), py = int(2 * (bottom - 4));
            EXPECT_TRUE(near(shot->pixel(px, py), panel, 0.03)) << px << "," << py;
            // Four points in from the window's corner lies outside the panel; 0.3 is the
            // brightness the overlay leaves of the white window.
            EXPECT_TRUE(near(shot->pixel(2 * 4, 2 * 4), Color::white(0.3), 0.02));
            alert->removeFromSuperview();
            window->setHidden(true);
        }
    }
}
