// What a person sees of the Me screen's header in each weather and of the asset panel under it, day and night, at 375
// points: PNGs for a look by eye, decided by sampled pixels (the sky at the top corner, the white texts, the sun, the
// panel's card and the page around it).
#include "me/MeAssetPanel.h"
#include "me/TavAccountTopView.h"
#include "me/TavAssetContainerView.h"
#include "platform/core/Bundle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::Rect;
using testsupport::hex;
using Top = TavAccountTopView;

// Draws the Me screen's header and asset panel on a bare host screen and checks the pictures at
// fixed points and rectangles. Each round switches the skin, empties the host, repaints its ground
// and adds new views, so the host and the shared skin are the state that passes between rounds.
// The header needs just a picture and a weather type. The panel holds a web page, so its test has
// to wait for the load, for the reported height and for the redraw, in that order, before the
// picture is taken.
class MeViewsSnapshotTest : public testsupport::ScreenFixture {
protected:
    // The bundle path is set before the skins are initialised, so that resources are looked up in
    // the source tree. The navigation controller is used after show(host), which puts the host on
    // screen.
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        host = platform::ui::ViewController::create();
        show(host);
        // The Me screen hides the bar while it shows.
        navigation->setNavigationBarHidden(true);
    }
    // The skin lives in shared objects that outlast the test, so it goes back to day before the
    // base class takes the screen down.
    void TearDown() override {
        switchSkin("DAY");
        ScreenFixture::TearDown();
    }
    // Both skin stores must agree: the style by name, and the type as 0 for day and 1 for anything
    // else. They are set before the notification so that its observers find the new skin, and the
    // loop then runs once for work they have queued.
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }
    // The page under the header in the skin's background, as the Me screen lays it.
    void paintPage() {
        // The colour is assigned once and does not follow the skin by itself, so call this after
        // each switchSkin. When the skin has no such colour the old ground stays.
        if (auto background = NUV_Skin::color("General_View_BG_Color")) host->view()->setBackgroundColor(*background);
    }
    // Returns null when no snapshot could be made, and in that case writes no file; callers assert
    // before sampling.
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = platform::ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }

    // Kept for the whole test and emptied at the start of each round, so leftover views can't
    // cover the new ones.
    std::shared_ptr<platform::ui::ViewController> host;
};

} // namespace

TEST_F(MeViewsSnapshotTest, HeaderInEachWeather) {
    struct Case {
        uint64_t type;
        const char* name;
        unsigned skyAtTop; // the picture's colour at its top left corner
    };
    // One sky colour per weather, used for both skins: the header's picture is expected to be the
    // same by day and by night.
    const Case cases[] = {{Top::kWeatherUnknown, "before-reply", 0x3A6FC4},
                          {Top::kWeatherClosed, "closed", 0x1C2A4F},
                          {Top::kWeatherRise, "rise", 0x2F80E8},
                          {Top::kWeatherSteady, "steady", 0x5C7390},
                          {Top::kWeatherCrash, "crash", 0x3B4656}};
    const double scale = testsupport::shotScale();
    for (const std::string skin : {"DAY", "NIGHT"}) {
        switchSkin(skin);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + skin);
            // Walks over a copy of the list, since removing a view changes the host's own list
            // during the loop.
            for (const auto& sub : std::vector<std::shared_ptr<platform::ui::View>>(host->view()->subviews()))
                sub->removeFromSuperview();
            paintPage();
            const double width = host->view()->bounds().size.width;
            // The height is 0.44 of the width: 165 points on a 375-point screen. The fixed
            // rectangles below rest on this size.
            auto top = Top::create(Rect(0, 0, width, width * 0.44));
            top->bgImageView()->setImage(platform::Image::named(Top::kInitialImage));
            // The unknown weather is never passed on; that case shows the initial picture as it
            // stands before a reply.
            if (c.type != Top::kWeatherUnknown) top->updateTopViewImageAndWeather(c.type);
            host->view()->addSubview(top);
            auto image = shoot(std::string("weather-") + c.name + "-" + skin);
            ASSERT_TRUE(image);
            EXPECT_TRUE(testsupport::near(testsupport::at(*image, 2, 2, scale), hex(c.skyAtTop), 0.06));
            // The name, the slogan and the weather text in white.
            const auto white = hex(0xFFFFFF);
            EXPECT_GT(testsupport::count(*image, Rect(30, 64, 160, 34), white, 0.1, scale), 20);
            EXPECT_GT(testsupport::count(*image, Rect(30, 104, 200, 23), white, 0.1, scale), 20);
            // Measured from the right edge, unlike the two texts above: at 375 points it covers
            // 265 to 375. The text is smaller, so fewer white pixels are asked for.
            EXPECT_GT(testsupport::count(*image, Rect(width - 110, 110, 110, 17), white, 0.1, scale), 10);
            // The sun's yellow is looked for in the rising weather alone, in a patch from 300 to
            // 330 across and 40 to 64 down, which assumes the 375-point width.
            if (c.type == Top::kWeatherRise) {
                EXPECT_GT(testsupport::count(*image, Rect(300, 40, 30, 24), hex(0xFFD84A), 0.06, scale), 100);
            }
        }
    }
}

TEST_F(MeViewsSnapshotTest, AssetPanelUnderTheHeader) {
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = false;
    const double scale = testsupport::shotScale();
    for (const std::string skin : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(skin);
        switchSkin(skin);
        for (const auto& sub : std::vector<std::shared_ptr<platform::ui::View>>(host->view()->subviews()))
            sub->removeFromSuperview();
        paintPage();
        const double width = host->view()->bounds().size.width;
        auto top = Top::create(Rect(0, 0, width, width * 0.44));
        top->bgImageView()->setImage(platform::Image::named(Top::kInitialImage));
        top->updateTopViewImageAndWeather(Top::kWeatherRise);
        top->nameButton()->setTitle(std::string("张三"), platform::ui::ControlStateNormal);
        host->view()->addSubview(top);
        // The panel starts where the header ends, at 165 points.
        auto panel = MeAssetPanel::create(top->frame().size.height, width);
        host->view()->addSubview(panel->assetBGView());
        auto& web = *panel->assetWebView();
        ASSERT_TRUE(platform::ui::drive::waitForLoadEnd(web));
        // The end of the load is not enough: the height arrives separately, so the loop runs until
        // it is 300 or the real-time limit passes. The test clock does not drive the web page.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return panel->assetHeight() == 300; },
                                                       testsupport::kRealTimeWait));
        auto frame = panel->assetBGView()->frame();
        frame.size.height = panel->assetHeight();
        // Puts the reported height into the frame, so the panel reaches from 165 to 465 points.
        // The samples below count on that.
        panel->assetBGView()->setFrame(frame);
        // The figures the page shows for a logged-in sample account.
        web.stringByEvaluatingJavaScriptFromString("figures = {total: '204512.30', value: '79512.30', funds: "
                                                   "'125000.00', profit: '3210.55'}; draw()");
        // The script returns before its result is painted, so a picture taken at once could still
        // show the old figures.
        ASSERT_TRUE(platform::ui::drive::waitForDrawn(web));
        auto image = shoot("asset-panel-" + skin);
        ASSERT_TRUE(image);
        // The card's blue under the header, white figures on it, the page's own background beside and below it.
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, width / 2, 170, scale),
                                      *NUV_Skin::color("General_View_BG_Color"), 0.03));
        // Tests for a range of blues and not one exact colour. The patch is 800 pixels at scale 1,
        // so more than 500 means the card fills most of it.
        EXPECT_GT(testsupport::count(
                      *image, Rect(20, 180, 40, 20),
                      [](const platform::Color& c) { return c.blue > 0.8 && c.red < 0.5; }, scale),
                  500);
        EXPECT_GT(testsupport::count(*image, Rect(31, 210, 150, 40), hex(0xFFFFFF), 0.1, scale), 40);
        const auto background = *NUV_Skin::color("General_View_BG_Color");
        // Five points from the left edge and inside the panel's height, so this is the margin
        // beside the card.
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, 5, 300, scale), background, 0.03));
        // At 500 points the sample lies 35 below the panel's end, on the host's own ground.
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, width / 2, 500, scale), background, 0.03));
        // Ends this panel's observing before the next round creates another one.
        panel->stopObserving();
    }
}
