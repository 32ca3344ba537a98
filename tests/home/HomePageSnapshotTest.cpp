// What a person sees of the card home page as the home tab, day and night, on the 375-point screens with and
// without the notch: the top (bar with its badge, grid, notice, advert) and the lower cards. PNGs for a look by
// eye, decided by sampled pixels (the badge, the notice's background, the page background between the cards).
#include "HomePageFixture.h"

#include "home/TavRollingNoticeView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;

namespace {

class HomePageSnapshotTest : public HomePageFixture {
protected:
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), nullptr); }

    void shootTopAndLowerCards(const std::string& screen) {
        showHome();
        for (int i = 0; i < 3; ++i) advanceAndWaitForReplies();
        const double scale = testsupport::shotScale();
        for (const std::string skin : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(screen + "-" + skin);
            if (skin == "NIGHT") switchSkin(skin);
            // The rebuilt page asks for its counts again.
            for (int i = 0; i < 3; ++i) advanceAndWaitForReplies();
            home->scrollView_->setContentOffset(platform::Point(0, 0));
            auto top = shoot("home-top-" + screen + "-" + skin);
            ASSERT_TRUE(top);
            // The badge shows the station's unread messages on the message button.
            ASSERT_GT(home->badgeView->count(), 0);
            const Rect badge = inWindow(*home->badgeView->circle());
            EXPECT_GT(testsupport::count(*top, badge, testsupport::at(*top, badge.midX(), badge.midY() + 2, scale),
                                         0.05, scale),
                      10);
            EXPECT_FALSE(testsupport::near(testsupport::at(*top, badge.midX(), badge.maxY() - 1, scale),
                                           testsupport::at(*top, badge.maxX() + 8, badge.maxY() + 8, scale), 0.1));
            // The notice on its own background, inset from the page's.
            const Rect notice = inWindow(*home->rollingNoticeView);
            const auto noticeColor = *NUV_Skin::color("Home_Notice_View_Backgroud");
            EXPECT_TRUE(
                testsupport::near(testsupport::at(*top, notice.minX() + 4, notice.midY(), scale), noticeColor, 0.05));
            EXPECT_TRUE(testsupport::near(testsupport::at(*top, 5, notice.midY(), scale),
                                          *NUV_Skin::color("General_View_BG_Color"), 0.05));
            // In trading time the first index rolls in its rise or fall colour, and not in the other.
            ASSERT_FALSE(home->rollingNoticeView->dataSource().empty());
            const auto up = *NUV_Skin::color("HangQing_Color_ZDZUp"), down = *NUV_Skin::color("HangQing_Color_ZDZDown");
            const bool rising = NFloat::initWithValue(home->rollingNoticeView->dataSource()[0]->nzd())->fValue > 0;
            EXPECT_GT(testsupport::count(*top, notice, rising ? up : down, 0.1, scale), 10);
            EXPECT_EQ(testsupport::count(*top, notice, rising ? down : up, 0.1, scale), 0);

            auto& scroll = *home->scrollView_;
            scroll.setContentOffset(platform::Point(0, scroll.contentSize().height - scroll.bounds().size.height));
            auto lower = shoot("home-lower-" + screen + "-" + skin);
            ASSERT_TRUE(lower);
            // The service buttons on their own background.
            const Rect button = inWindow(*home->bottomButton0);
            EXPECT_TRUE(testsupport::near(testsupport::at(*lower, button.minX() + 10, button.minY() + 10, scale),
                                          *NUV_Skin::color("Lanlan_View_Background"), 0.05));
        }
    }
};

TEST_F(HomePageSnapshotTest, TopAndLowerCardsAt375x667DayAndNight) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::iPhone8());
    shootTopAndLowerCards("375x667");
}

TEST_F(HomePageSnapshotTest, TopAndLowerCardsAt375x812DayAndNight) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::iPhoneX());
    shootTopAndLowerCards("375x812");
}

} // namespace
