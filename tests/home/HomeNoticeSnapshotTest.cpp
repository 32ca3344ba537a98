// The card home page's rolling notice before the opening (08:00), showing the day's bulletins: day and night, on
// the 375-point screens with and without the notch. PNGs for a look by eye, decided by sampled pixels (the notice's
// own background, the bulletin's text, no rise or fall colour, the badge on the message button).
#include "HomePageFixture.h"

#include "home/TavBulletinStripView.h"
#include "home/TavRollingNoticeView.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;
using platform::Value;

namespace {

class HomeNoticeSnapshotTest : public HomePageFixture {
protected:
    void TearDown() override {
        NUV_SettingManager::shareInstance()->noticeArray.clear();
        HomePageFixture::TearDown();
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    static Rect inWindow(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }

    void shootBulletinsAtEight(const std::string& screen) {
        clock().setLocal(2026, 3, 2, 8, 0, 0);
        showHome();
        const double validUntil = (platform::Clock::now().secondsSince1970 + 12 * 3600) * 1000;
        NUV_SettingManager::shareInstance()->noticeArray = {
            Value::dictionary(
                {{"content", "三月二日盘前公告：交易时间不变"}, {"validTime", validUntil}, {"title", "公告"}}),
            Value::dictionary({{"content", "系统升级通知"}, {"validTime", validUntil}, {"title", "公告"}})};
        const double scale = testsupport::shotScale();
        for (const std::string skin : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(screen + "-" + skin);
            if (skin == "NIGHT") switchSkin(skin);
            home->refreshViewAndFrame();
            for (int i = 0; i < 3; ++i) advanceAndWaitForReplies();
            home->scrollView_->setContentOffset(platform::Point(0, 0));
            ASSERT_EQ(home->displayRollNoticeViewStyle(), 3u);
            ASSERT_FALSE(home->rollingNoticeView->hidden());
            // Before the opening the notice rolls the bulletins with today's new-share line.
            ASSERT_GE(home->rollingNoticeView->bulletinIPODataSource.size(), 2u);
            EXPECT_EQ(home->rollingNoticeView->bulletinIPODataSource[0]["content"],
                      Value("三月二日盘前公告：交易时间不变"));
            auto image = shoot("home-notice-0800-" + screen + "-" + skin);
            ASSERT_TRUE(image);

            const Rect notice = inWindow(*home->rollingNoticeView);
            EXPECT_TRUE(testsupport::near(testsupport::at(*image, notice.minX() + 4, notice.midY(), scale),
                                          *NUV_Skin::color("Home_Notice_View_Backgroud"), 0.05));
            // The bulletin's words in their own colour; before the opening, no index rolls in a rise or fall colour.
            EXPECT_GT(
                testsupport::count(*image, notice, *NUV_Skin::color(TavBulletinStripView::kTextColor), 0.12, scale),
                20);
            EXPECT_EQ(testsupport::count(*image, notice, *NUV_Skin::color("HangQing_Color_ZDZUp"), 0.1, scale), 0);
            EXPECT_EQ(testsupport::count(*image, notice, *NUV_Skin::color("HangQing_Color_ZDZDown"), 0.1, scale), 0);
            // The badge on the message button, apart from the bar behind it.
            ASSERT_GT(home->badgeView->count(), 0);
            const Rect badge = inWindow(*home->badgeView->circle());
            EXPECT_FALSE(testsupport::near(testsupport::at(*image, badge.midX(), badge.maxY() - 1, scale),
                                           testsupport::at(*image, badge.maxX() + 8, badge.maxY() + 8, scale), 0.1));
        }
    }
};

TEST_F(HomeNoticeSnapshotTest, BulletinsAtEightAt375x667DayAndNight) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::iPhone8());
    shootBulletinsAtEight("375x667");
}

TEST_F(HomeNoticeSnapshotTest, BulletinsAtEightAt375x812DayAndNight) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::iPhoneX());
    shootBulletinsAtEight("375x812");
}

} // namespace
