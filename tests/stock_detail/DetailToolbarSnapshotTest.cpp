/*
 * Draws the whole window to a picture and checks the colour at chosen points, on a 667 and an 812
 * point high screen, each in the DAY and NIGHT skins. Each pass sets the skin, opens a detail
 * screen through the fixture, raises the "more" list or expands the quote panel, lets the
 * animation settle, then samples the shot. The skin has to be set before the screen is opened and
 * before an expected colour is looked up, since both depend on the current skin.
 */
#include "stock_detail/DetailToolbarFixture.h"

#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include <cmath>

namespace detailtest {
namespace {

namespace ui = platform::ui;
using platform::Color;

class DetailToolbarSnapshot : public DetailToolbarFixture {
protected:
    // Dereferences the lookup, so the key must have a colour in the skin now set.
    static Color skin(const std::string& key) { return *UQ_SkinCollector::currentColor(key); }
    static void style(const std::string& name) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(name);
        // Any name other than "DAY" selects type 1.
        NUV_Skin::setSkinType(name == "DAY" ? 0 : 1);
    }
    // Darker than the other colour by about the mask's half black.
    static bool dimmed(const Color& masked, const Color& plain) {
        // For example, a white channel of 1.0 must come out between 0.45 and 0.55.
        return std::abs(masked.red - plain.red * 0.5) < 0.05 && std::abs(masked.green - plain.green * 0.5) < 0.05 &&
               std::abs(masked.blue - plain.blue * 0.5) < 0.05;
    }
};

// A margin target in margin mode with its "more" list up, on both screens in both skins.
TEST_F(DetailToolbarSnapshot, AMarginTargetsToolbarWithTheMoreListUp) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = true;
    // Margin mode needs both settings before the screen opens; with the switch alone the bar gets
    // the ordinary buy and sell buttons.
    platform::UserDefaults::standard().set("bRZRQStatus", true);
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneX()}) {
        ui::ScopedScreenProfile scoped(profile);
        // openInTab reuses its window while the list exists, so without this the second profile
        // would be drawn in a window of the first one's size.
        closeWindow();
        for (const std::string skinName : {"DAY", "NIGHT"}) {
            style(skinName);
            const std::string variant = std::to_string(int(profile.height)) + "-" + skinName;
            SCOPED_TRACE(variant);
            auto detail = openInTab(record("600000", 2));
            platform::RunLoop::main().runOnce();
            auto& bar = *detail->toolView_;
            // The bar's y in the detail view: 667 - 20 - 44 - 50 = 553, and 812 - 44 - 44 - 50 -
            // 34 = 640 with the bottom inset.
            const double barTop = profile.height == 812 ? 640 : 553;
            EXPECT_EQ(bar.frame().origin.y, barTop);
            ASSERT_TRUE(ui::drive::tap(*moreButton(bar)));
            settle();
            ASSERT_TRUE(bar.bShowingMoreMenu());
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            // The picture is written whether or not the checks pass, and the writer's result joins
            // the trace of later failures.
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, variant));
            // From view to window coordinates, adding the navigation and status bars: 553 + 64 =
            // 617, or 640 + 88 = 728.
            const double top = barTop + 44 + (profile.height == 812 ? 44 : 20);
            // The bar's own colour above the buttons, and the raised list in the same colour.
            EXPECT_TRUE(
                testsupport::near(testsupport::at(*shot, 200, top + 2), skin("NavigationBar_Color_Background"), 0.05));
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 375 - 5, top - 60),
                                          skin("NavigationBar_Color_Background"), 0.05));
            // The buy and sell buttons in their colours.
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 37, top + 35),
                                          skin("HangQing_FontColor_StockInfoToolBar_buy"), 0.05));
            // Buttons are 75 wide here, so x 37 and 112 fall mid-button in the first and second.
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 112, top + 35),
                                          skin("HangQing_FontColor_StockInfoToolBar_sell"), 0.05));
            navigation->popToRootViewControllerAnimated(false);
            platform::RunLoop::main().runOnce();
        }
    }
    // The skin lives in shared objects that outlast the test.
    style("DAY");
}

// The expanded quote panel with the rest of the page dimmed under the mask.
TEST_F(DetailToolbarSnapshot, TheExpandedQuotePanelUnderItsMask) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneX()}) {
        ui::ScopedScreenProfile scoped(profile);
        closeWindow();
        for (const std::string skinName : {"DAY", "NIGHT"}) {
            style(skinName);
            const std::string variant = std::to_string(int(profile.height)) + "-" + skinName;
            SCOPED_TRACE(variant);
            auto detail = openInTab(record("600000", 2));
            const double top = profile.height == 812 ? 88 : 64;
            // Taken before the panel expands, as the undimmed reference.
            auto before = ui::snapshotImage(*window, 2);
            detail->stockInformationView_->contentViewClick();
            settle();
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(before && shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, variant));
            // expandInfoHeight_ counts from the detail view's top, so the bars' height is added to
            // get the window's y.
            const double maskTop = top + detail->expandInfoHeight_;
            // Below the mask's top the page is dimmed, the toolbar too; the panel above it is not.
            for (double y : {maskTop + 30, maskTop + 200, profile.height - 10}) {
                // On the 667 screen the last point is y 657, inside the toolbar's 617 to 667.
                SCOPED_TRACE(y);
                EXPECT_TRUE(dimmed(testsupport::at(*shot, 30, y), testsupport::at(*before, 30, y)));
            }
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 3, top + 5), testsupport::at(*before, 3, top + 5)));
            navigation->popToRootViewControllerAnimated(false);
            platform::RunLoop::main().runOnce();
        }
    }
    style("DAY");
}

} // namespace
} // namespace detailtest
