#include "platform/services/Analytics.h"
#include "platform/core/LaunchScope.h"

#include <gtest/gtest.h>

using namespace platform;
using Kind = Analytics::Kind;
using Record = Analytics::Record;

TEST(Analytics, EventsAndPageViewsAreKeptInTheOrderReportedWithTheirService) {
    auto analytics = Analytics::shared();
    analytics->beginPageView("TalkingData", "NUV_MainViewController");
    analytics->event("Baidu", "home000", "首页");
    analytics->event("Umeng", "mode_hangqing_NUV_ZiXuan");
    analytics->event("TalkingData", "regist", "注册", {{"phone", Value("138")}});
    analytics->endPageView("TalkingData", "NUV_MainViewController");

    const std::vector<Record> expected = {
        {"TalkingData", Kind::PageBegin, "NUV_MainViewController", std::nullopt, {}},
        {"Baidu", Kind::Event, "home000", "首页", {}},
        {"Umeng", Kind::Event, "mode_hangqing_NUV_ZiXuan", std::nullopt, {}},
        {"TalkingData", Kind::Event, "regist", "注册", {{"phone", Value("138")}}},
        {"TalkingData", Kind::PageEnd, "NUV_MainViewController", std::nullopt, {}},
    };
    EXPECT_EQ(analytics->records(), expected);
    EXPECT_EQ(analytics->events().size(), 3u);
    EXPECT_EQ(analytics->events()[0].id, "home000");
    ASSERT_EQ(analytics->pageViews().size(), 2u);
    EXPECT_EQ(analytics->pageViews()[1].kind, Kind::PageEnd);
}

TEST(Analytics, AStartKeepsTheKeyOutOfTheRecordsAndEachLaunchStartsEmpty) {
    auto analytics = Analytics::shared();
    EXPECT_FALSE(analytics->isStarted("Baidu"));
    EXPECT_FALSE(analytics->appKey("Baidu"));
    analytics->start("Baidu", "key-123");
    EXPECT_TRUE(analytics->isStarted("Baidu"));
    EXPECT_EQ(analytics->appKey("Baidu"), "key-123");
    ASSERT_EQ(analytics->records().size(), 1u);
    EXPECT_EQ(analytics->records()[0].kind, Kind::Start);
    EXPECT_EQ(analytics->records()[0].id, "");
    EXPECT_TRUE(analytics->events().empty());

    LaunchScope::begin();
    EXPECT_TRUE(Analytics::shared()->records().empty());
    EXPECT_FALSE(Analytics::shared()->isStarted("Baidu"));
}
