// What a person sees of the framework Me screen, day and night, on the 375-point screens with and without the notch,
// logged out and signed in: PNGs for a look by eye, decided by sampled pixels (the header's band behind the title,
// the account-opening button, the message row's red count, the rows' ground).
#include "PersonalFixture.h"

#include "account/NUV_PersonalInfoData.h"
#include "me/framework/NUV_MeViewController.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

using platform::Rect;
using Screen = NUV_MeViewController;
namespace ui = platform::ui;

namespace {

class FrameworkMeSnapshotTest : public metest::PersonalFixture {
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
        auto screen = std::dynamic_pointer_cast<Screen>(platform::ClassRegistry::create("NUV_MeViewController"));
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

TEST_F(FrameworkMeSnapshotTest, TheScreenLoggedOutAndSignedInDayAndNight) {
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
                ASSERT_TRUE(screen);
                if (signedIn) {
                    auto record = NUV_PersonalInfoData::create();
                    record->MOBILEDID = "13812345678";
                    record->NAME = "股友小王";
                    screen->setInfoData(record);
                }
                auto image = shoot(variant);
                ASSERT_TRUE(image);
                const double scale = testsupport::shotScale();
                auto header = screen->tableView()->viewWithTag(Screen::kAccountAreaTag);
                ASSERT_TRUE(header);
                const Rect h = inWindow(*header);
                // The band behind the title, left of it.
                EXPECT_GT(bluePixels(*image, Rect(4, h.minY() + 40, 12, 16), scale),
                          int(12 * 16 * scale * scale * 0.9));
                // The bar's "我的" reads on the tab's bar (the general ground) in either skin.
                auto right = screen->navigationItem()->rightBarButtonItem();
                ASSERT_TRUE(right);
                auto* mine = dynamic_cast<NUV_ToolBarItem*>(right->customView().get());
                ASSERT_TRUE(mine && mine->label);
                EXPECT_EQ(mine->label->text(), "我的");
                EXPECT_GT(
                    testsupport::contrastRatio(mine->label->textColor(), *NUV_Skin::color("General_View_BG_Color")),
                    3.0);
                EXPECT_TRUE(header->viewWithTag(signedIn ? Screen::kHeadImageButtonTag : Screen::kLoginButtonTag));

                // The account-opening row's button in its own colour, and the rows' ground beside the caption.
                auto first = screen->tableView()->cellForRowAtIndexPath(platform::IndexPath{0, 0});
                ASSERT_TRUE(first);
                auto button = first->contentView()->viewWithTag(Screen::kOpenAccountButtonTag);
                ASSERT_TRUE(button && button->backgroundColor());
                const Rect b = inWindow(*button);
                EXPECT_GT(
                    pixels(*image, Rect(b.minX() + 2, b.minY() + 2, 8, b.size.height - 4), *button->backgroundColor()),
                    int(8 * (b.size.height - 4) * scale * scale * 0.8));
                const Rect c = inWindow(*first);
                const auto ground = *NUV_Skin::color("Me_Color_Cell_Table");
                EXPECT_GT(pixels(*image, Rect(c.minX() + 120, c.minY() + 6, 30, c.size.height - 12), ground),
                          int(30 * (c.size.height - 12) * scale * scale * 0.8));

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
