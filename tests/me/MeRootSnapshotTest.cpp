// What a person sees of the Me screen logged out and with trade login, day and night, at 375 x 667, 375 x 812,
// 414 x 896 and on its side: PNGs for a look by eye, decided by sampled pixels (the exit button's blue, the list's
// icons).

#include "MeRootFixture.h"

#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace metest;
using platform::Rect;
using testsupport::hex;
namespace ui = platform::ui;

namespace {

class MeRootSnapshotTest : public MeRootFixture {
protected:
    void TearDown() override {
        switchSkin("DAY");
        MeRootFixture::TearDown();
    }
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), window.get()); }
};

TEST_F(MeRootSnapshotTest, LoggedOutAndTradeLoginDayAndNight) {
    const std::pair<const char*, ui::ScreenProfile> screens[] = {
        {"375x667", ui::ScreenProfiles::iPhone8()},
        {"375x812", ui::ScreenProfile{375, 812, 3}},
        {"414x896", ui::ScreenProfile{414, 896, 3}},
        {"landscape", ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8())},
    };
    for (const auto& [name, profile] : screens) {
        ui::ScopedScreenProfile scoped(profile);
        for (const bool tradeLogin : {false, true}) {
            trade->loggedIn = tradeLogin;
            open();
            for (const std::string skin : {"DAY", "NIGHT"}) {
                const std::string variant =
                    std::string("me-") + name + (tradeLogin ? "-trade-" : "-logged-out-") + skin;
                SCOPED_TRACE(variant);
                switchSkin(skin);
                auto image = shoot(variant);
                ASSERT_TRUE(image);
                const double scale = testsupport::shotScale();
                // The first row's icon is drawn in the app's blue, where the list is on screen.
                const Rect list = inWindow(*me->tableView());
                if (list.origin.y + 44 <= window->bounds().size.height) {
                    EXPECT_GT(testsupport::count(*image, Rect(list.origin.x, list.origin.y, 60, 44), hex(0x4898F6),
                                                 0.08, scale),
                              5);
                }
                if (tradeLogin) {
                    // Scrolled to the end, the exit button in the app's blue, which its white title reads on.
                    auto page = me->scrollview();
                    page->setContentOffset({0, std::max(0.0, page->contentSize().height - page->bounds().size.height)});
                    auto end = shoot(variant + "-end");
                    ASSERT_TRUE(end);
                    const Rect exit = inWindow(*me->exitAreaView()->subviews().at(0));
                    EXPECT_GT(testsupport::count(*end, Rect(exit.origin.x + 4, exit.origin.y + 4, 40, 30),
                                                 hex(0x2B6DE5), 0.03, scale),
                              400);
                    page->setContentOffset({0, 0});
                }
            }
            switchSkin("DAY");
        }
    }
}

} // namespace
