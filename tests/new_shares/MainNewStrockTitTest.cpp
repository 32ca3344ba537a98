#include "new_shares/NUV_MainNewStrockTit.h"

#include "platform/core/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class MainNewStrockTitTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({203})});
        clock();
    }
    size_t asked() { return at(0).capturedRequests("/api/news/ipo/ipo.json").size(); }
};

} // namespace

TEST_F(MainNewStrockTitTest, AsksForTodaysNewSharesOnceADayAndMarksTheDayBeforeAnyAnswer) {
    auto settings = NUV_SettingManager::shareInstance();
    auto tit = NUV_MainNewStrockTit::create();
    auto main = ui::ViewController::create();
    settings->nwStockNoticeDate = "";

    tit->checkNewStrock(main);
    EXPECT_EQ(tit->baseVC.lock(), main);
    EXPECT_EQ(settings->nwStockNoticeDate, "20260302");
    EXPECT_EQ(UserDefaults::standard().string("NUV_NewStockNoticeDate"), "20260302");
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(asked(), 1u);

    tit->checkNewStrock(main);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(asked(), 1u) << "the same day";

    ASSERT_TRUE(advanceAndWaitForReplies(24 * 3600));
    tit->checkNewStrock(main);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(settings->nwStockNoticeDate, "20260303");

    // A stored day after today (the clock went back) asks nothing and takes today's date.
    settings->nwStockNoticeDate = "20991231";
    tit->checkNewStrock(main);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(settings->nwStockNoticeDate, "20260303");
}
