// What a person sees of the framework Me tab, day and night, on the 375-point screens with and without the notch,
// logged out and signed in: PNGs for a look by eye, decided by sampled pixels (the account area's blue band, the
// rows' ground, the message row's count circle).
#include "PersonalFixture.h"

#include "account/NUV_PersonalInfoData.h"
#include "me/framework/NUV_BaseMeViewController.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableViewCell.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

using platform::Rect;
using Screen = NUV_BaseMeViewController;
namespace ui = platform::ui;

namespace {

class BaseMeSnapshotTest : public metest::PersonalFixture {
protected:
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};

    void SetUp() override {
        PersonalFixture::SetUp();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    int pixels(const platform::Image& image, const Rect& r, const platform::Color& color, double tolerance = 0.06) {
        return testsupport::count(image, r, color, tolerance, testsupport::shotScale());
    }
    static std::vector<std::pair<const char*, ui::ScreenProfile>> screens() {
        return {{"375x667", ui::ScreenProfiles::iPhone8()}, {"375x812", ui::ScreenProfiles::iPhoneX()}};
    }
    // The tab's root in a window of the profile's size, in the skin.
    std::shared_ptr<Screen> showTab(const std::string& skin) {
        switchSkin(skin);
        auto screen = Screen::create();
        show<NUV_BaseNavigationController>(screen);
        app->appWindow = window;
        window->setFrame(ui::Screen::main().bounds());
        platform::RunLoop::main().runOnce();
        return screen;
    }
    // A blue of the account area's band: blue well above red.
    static int bluePixels(const platform::Image& image, const Rect& r, double scale) {
        return testsupport::count(
            image, r, [](const platform::Color& c) { return c.blue > c.red + 0.2; }, scale);
    }
};

} // namespace

TEST_F(BaseMeSnapshotTest, TheTabLoggedOutAndSignedInDayAndNight) {
    for (const auto& [name, profile] : screens()) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            for (const bool signedIn : {false, true}) {
                const std::string variant = std::string(name) + "-" + skin + (signedIn ? "-in" : "-out");
                SCOPED_TRACE(variant);
                auto s = NUV_SettingManager::shareInstance();
                s->setSIdentifierId(signedIn ? "13812345678" : "");
                s->nUnreadPushNewsCount = signedIn ? 3 : 0;
                auto screen = showTab(skin);
                if (signedIn) {
                    auto record = NUV_PersonalInfoData::create();
                    record->MOBILEDID = "13812345678";
                    record->CLIENT_NAME = "张三";
                    record->BRANCH_NO = "1001";
                    record->MANAGER_NAME = "李四";
                    record->MANAGER_TEL = "95566";
                    screen->setInfoData(record);
                }
                auto image = shoot(variant);
                ASSERT_TRUE(image);
                const double scale = testsupport::shotScale();
                auto area = screen->tableView()->viewWithTag(Screen::kAccountAreaTag);
                ASSERT_TRUE(area);
                // At rest the area shows whole but its top 20 points, below the bar.
                const double top = inWindow(*screen->tableView()).minY();
                EXPECT_EQ(inWindow(*area).maxY() - top, Screen::accountAreaHeight() - 20);
                // The blue band behind the title, left of it.
                EXPECT_GT(bluePixels(*image, Rect(4, top + 4, 12, 20), scale), int(12 * 20 * scale * scale * 0.9));

                // The rows' ground right of the first row's text.
                auto cell = screen->tableView()->cellForRowAtIndexPath(platform::IndexPath{0, 0});
                ASSERT_TRUE(cell);
                const Rect c = inWindow(*cell);
                const auto ground = *NUV_Skin::color("Me_Color_Cell_Table");
                EXPECT_GT(pixels(*image, Rect(c.maxX() - 120, c.minY() + 4, 60, c.size.height - 8), ground),
                          int(60 * (c.size.height - 8) * scale * scale * 0.8));

                // Signed in with unread pushes: the message row's count circle.
                if (signedIn) {
                    ASSERT_TRUE(screen->badgeView);
                    EXPECT_EQ(screen->badgeView->count(), 3);
                    const auto circle = screen->badgeView->circle();
                    ASSERT_TRUE(circle && circle->backgroundColor());
                    const Rect dot = inWindow(*circle);
                    EXPECT_GT(pixels(*image, dot.insetBy(dot.size.width / 4, dot.size.height / 4),
                                     *circle->backgroundColor(), 0.1),
                              4);
                }
            }
        }
    }
}
