// What a person sees of the two settings screens, day and night, on the 375-point screens with and without the
// notch: PNGs for a look by eye, decided by sampled pixels (each refresh slider's two track colours, the rows'
// ground with their titles standing out).
#include "MeScreensFixture.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "me/settings/NUV_MeSystemSettingViewController.h"
#include "me/settings/SkinChoice.h"
#include "me/settings/TavSettingViewController.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/language/NUV_LanguageManager.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Color;
using platform::IndexPath;
using platform::Rect;

namespace {

class SettingsSnapshotTest : public metest::MeScreensFixture {
protected:
    // Laid out with the fonts they are drawn with.
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};

    void SetUp() override {
        MeScreensFixture::SetUp();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        // Halfway, so both sides of the thumb show a long stretch of track.
        NUV_SettingManager::shareInstance()->nRefreshTimer = 15;
        NUV_SettingManager::shareInstance()->nTradeTimeout = 10;
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        window->setFrame(ui::Screen::main().bounds());
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    static std::vector<std::pair<const char*, ui::ScreenProfile>> screens() {
        return {{"375x667", ui::ScreenProfiles::iPhone8()}, {"375x812", ui::ScreenProfiles::iPhoneX()}};
    }
    static bool textDrawn(const platform::Image& image, const Rect& r, const Color& ground, double scale) {
        int far = 0;
        for (int y = int(r.minY() * scale); y < int(r.maxY() * scale); ++y)
            for (int x = int(r.minX() * scale); x < int(r.maxX() * scale); ++x)
                if (testsupport::contrastRatio(image.pixel(x, y), ground) > 3) ++far;
        return far > 20;
    }
    // The slider's track just inside each end: the minimum track on the left, the maximum track on the right.
    void expectTrack(const platform::Image& image, const ui::Slider& slider, const Color& minimum, const Color& maximum,
                     double scale) {
        const Rect r = inWindow(slider);
        EXPECT_TRUE(testsupport::near(testsupport::at(image, r.minX() + 3, r.midY(), scale), minimum, 0.03));
        EXPECT_TRUE(testsupport::near(testsupport::at(image, r.maxX() - 3, r.midY(), scale), maximum, 0.03));
    }
    void expectRow(const platform::Image& image, ui::TableViewCell& cell, int64_t titleTag, const Color& ground,
                   double scale) {
        const Rect row = inWindow(cell);
        EXPECT_GT(testsupport::count(image, Rect(row.midX() - 10, row.minY() + 3, 20, 6), ground, 0.03, scale), 0);
        auto title = cell.viewWithTag(titleTag);
        ASSERT_TRUE(title);
        EXPECT_TRUE(textDrawn(image, inWindow(*title), ground, scale));
    }
};

TEST_F(SettingsSnapshotTest, BrokerSettingsDayAndNight) {
    for (const auto& [name, profile] : screens()) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            navigation.reset();
            auto screen = push(TavSettingViewController::create());
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            auto refresh = screen->settingTableView()->cellForRowAtIndexPath(IndexPath(0, 0));
            ASSERT_TRUE(refresh);
            auto slider = std::dynamic_pointer_cast<ui::Slider>(
                refresh->viewWithTag(TavSettingViewController::kRefreshSliderTag));
            ASSERT_TRUE(slider);
            // Fixed colours on this screen, whatever the skin.
            expectTrack(*image, *slider, NUV_HexToUIColor::colorWithHex(0x007AFF),
                        NUV_HexToUIColor::colorWithHex(0xCECED2), scale);
            const auto ground = *NUV_Skin::color("General_View_BG_Color");
            expectRow(*image, *screen->settingTableView()->cellForRowAtIndexPath(IndexPath(0, 1)),
                      TavSettingViewController::kTitleLabelTag, ground, scale);
        }
    }
}

TEST_F(SettingsSnapshotTest, FrameworkSettingsDayAndNight) {
    for (const auto& [name, profile] : screens()) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            navigation.reset();
            auto screen = NUV_MeSystemSettingViewController::create();
            screen->setTitle("系统设置");
            push(screen);
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            for (int64_t row : {0, 1}) {
                auto cell = screen->settingTableView()->cellForRowAtIndexPath(IndexPath(0, row));
                ASSERT_TRUE(cell);
                auto slider = std::dynamic_pointer_cast<ui::Slider>(cell->viewWithTag(11001 + row));
                ASSERT_TRUE(slider);
                expectTrack(*image, *slider, *NUV_Skin::color("Me_Color_SystemSetting_Slider_TintNColor"),
                            *NUV_Skin::color("Me_Color_SystemSetting_Slider_TintColor"), scale);
            }
            const auto ground = *NUV_Skin::color("Me_Color_Cell_Table");
            expectRow(*image, *screen->settingTableView()->cellForRowAtIndexPath(IndexPath(0, 3)),
                      NUV_MeSystemSettingViewController::kTitleLabelTag, ground, scale);
        }
    }
}

// The switch is made on a screen above (as the framework settings screen does): after going back, the broker
// screen's ground, every row's title, its separators' colour and the chosen radio follow the night skin, and its
// texts the language read anew.
TEST_F(SettingsSnapshotTest, BrokerSettingsFollowASwitchMadeOnAScreenAbove) {
    for (const auto& [name, profile] : std::vector<std::pair<const char*, ui::ScreenProfile>>{
             {"375x667", ui::ScreenProfiles::iPhone8()},
             {"667x375", ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8())}}) {
        SCOPED_TRACE(name);
        ui::ScopedScreenProfile scoped(profile);
        switchSkin("DAY");
        NUV_LanguageManager::setUserlanguage("zh-Hans");
        navigation.reset();
        auto screen = push(TavSettingViewController::create());
        shoot(std::string(name) + "-before-switch");
        push(ui::ViewController::create());

        skin_choice::applySkinType(skin_choice::kNight);
        NUV_LanguageManager::setUserlanguage("zh-Hant");
        skin_choice::announceSkinChange();
        platform::NotificationCenter::defaultCenter().post("Notification_SettingLanguage");
        platform::RunLoop::main().runOnce();
        navigation->popViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();

        auto image = shoot(std::string(name) + "-switched-above");
        ASSERT_TRUE(image);
        const double scale = testsupport::shotScale();
        const auto ground = *NUV_Skin::color("General_View_BG_Color");
        auto& table = *screen->settingTableView();
        EXPECT_TRUE(testsupport::near(screen->view()->backgroundColor().value_or(Color::clearColor()), ground, 0.01));
        EXPECT_TRUE(testsupport::near(table.separatorColor().value_or(Color::clearColor()),
                                      *NUV_Skin::color("General_Seperator"), 0.01));
        // Rows near the top and further down: the stale ones were the top rows only, or the others only.
        for (const auto& path : {IndexPath(0, 1), IndexPath(0, 4), IndexPath(1, 1)}) {
            SCOPED_TRACE(path.section * 10 + path.row);
            table.scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::None, false);
            image = shoot(std::string(name) + "-switched-above");
            auto cell = table.cellForRowAtIndexPath(path);
            ASSERT_TRUE(cell);
            expectRow(*image, *cell, TavSettingViewController::kTitleLabelTag, ground, scale);
            auto title =
                std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(TavSettingViewController::kTitleLabelTag));
            ASSERT_TRUE(title);
            EXPECT_TRUE(testsupport::near(title->textColor(), *NUV_Skin::color("Gen_Label_Text_level1"), 0.01));
        }
        auto cache = std::dynamic_pointer_cast<ui::Label>(
            table.cellForRowAtIndexPath(IndexPath(0, 3))->viewWithTag(TavSettingViewController::kTitleLabelTag));
        ASSERT_TRUE(cache);
        EXPECT_EQ(cache->text(), NUV_LocalizedText("清除缓存"));
        EXPECT_EQ(screen->setFuncItemList()[0].first, NUV_LocalizedText("基础设置"));
        EXPECT_EQ(screen->title(), NUV_LocalizedText("设置"));
        ASSERT_TRUE(screen->nightButton() && screen->dayButton());
        EXPECT_TRUE(screen->nightButton()->selected());
        EXPECT_FALSE(screen->dayButton()->selected());
        NUV_LanguageManager::setUserlanguage("zh-Hans");
    }
}

} // namespace
