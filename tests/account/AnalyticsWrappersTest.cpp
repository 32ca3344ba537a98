#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "account/analytics/NUV_UMeng.h"
#include "account/analytics/UQ_BaiduManager.h"

#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using Kind = Analytics::Kind;
using Record = Analytics::Record;

TEST(AnalyticsWrappers, EachClassMethodHandsItsServiceTheEventAsGiven) {
    const ValueDictionary attributes{{"page", Value("home")}};
    struct Case {
        const char* name;
        std::function<void()> call;
        Record expected;
    };
    const Case cases[] = {
        {"Baidu",
         [] { UQ_BaiduManager::setBaiduEventWithLogString("market001", "顶部市场Tab点击量"); },
         {"Baidu", Kind::Event, "market001", "顶部市场Tab点击量", {}}},
        {"Baidu with attributes",
         [&] { UQ_BaiduManager::setBaiduEventWithLogStringWithEventWithDictionary("market002", "广告", attributes); },
         {"Baidu", Kind::Event, "market002", "广告", attributes}},
        {"TalkingData event:",
         [] { NUV_StatisticsAnalysis::event("home000"); },
         {"TalkingData", Kind::Event, "home000", std::nullopt, {}}},
        {"TalkingData trackEvent:label:",
         [] { NUV_StatisticsAnalysis::trackEvent("web01", "开户"); },
         {"TalkingData", Kind::Event, "web01", "开户", {}}},
        {"TalkingData trackEvent:label:parameters:",
         [&] { NUV_StatisticsAnalysis::trackEvent("regist", "注册", attributes); },
         {"TalkingData", Kind::Event, "regist", "注册", attributes}},
        {"TalkingData umengEvent: integer",
         [&] { NUV_StatisticsAnalysis::umengEvent("me01", attributes, Value(3)); },
         {"TalkingData", Kind::Event, "me01", "3", attributes}},
        {"TalkingData umengEvent: real",
         [&] { NUV_StatisticsAnalysis::umengEvent("me02", {}, Value(2.5)); },
         {"TalkingData", Kind::Event, "me02", "2.5", {}}},
        {"TalkingData page begin",
         [] { NUV_StatisticsAnalysis::beginLogPageView("NUV_NewsViewController"); },
         {"TalkingData", Kind::PageBegin, "NUV_NewsViewController", std::nullopt, {}}},
        {"TalkingData page end",
         [] { NUV_StatisticsAnalysis::endLogPageView("NUV_NewsViewController"); },
         {"TalkingData", Kind::PageEnd, "NUV_NewsViewController", std::nullopt, {}}},
        {"Umeng event:",
         [] { NUV_UMeng::event("mode_hangqing"); },
         {"Umeng", Kind::Event, "mode_hangqing", std::nullopt, {}}},
        {"Umeng umengEvent:",
         [&] { NUV_UMeng::umengEvent("home02", attributes, Value(7)); },
         {"Umeng", Kind::Event, "home02", std::nullopt, {{"page", Value("home")}, {"__ct__", Value("7")}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Analytics::shared()->clear();
        c.call();
        EXPECT_EQ(Analytics::shared()->records(), std::vector<Record>{c.expected});
    }
    // The caller's dictionary went by copy.
    EXPECT_EQ(attributes, (ValueDictionary{{"page", Value("home")}}));
    // Nothing here starts a kit.
    for (const char* service : {"Baidu", "TalkingData", "Umeng"}) EXPECT_FALSE(Analytics::shared()->isStarted(service));
}

TEST(AnalyticsWrappers, StartsAndSwitchesReachTheirServiceOnly) {
    auto analytics = Analytics::shared();
    NUV_UMeng::setEncryptEnabled(true);
    NUV_StatisticsAnalysis::setEncryptEnabled(true);
    EXPECT_TRUE(analytics->settings("Umeng").encryptEnabled);
    EXPECT_FALSE(analytics->settings("TalkingData").encryptEnabled);
    NUV_UMeng::setEncryptEnabled(false);
    EXPECT_FALSE(analytics->settings("Umeng").encryptEnabled);

    NUV_UMeng::startWithAppkey("umeng-key", 1, "App Store");
    auto umeng = analytics->settings("Umeng");
    EXPECT_TRUE(umeng.started);
    EXPECT_EQ(umeng.appKey, "umeng-key");
    EXPECT_EQ(umeng.reportPolicy, 1);
    EXPECT_EQ(umeng.channel, "App Store");

    NUV_StatisticsAnalysis::startWithAppkey("td-key", "AppStore");
    auto talkingData = analytics->settings("TalkingData");
    EXPECT_TRUE(talkingData.started);
    EXPECT_EQ(talkingData.appKey, "td-key");
    EXPECT_EQ(talkingData.channel, "AppStore");
    EXPECT_TRUE(talkingData.exceptionReportEnabled);
    EXPECT_TRUE(talkingData.signalReportEnabled);
    EXPECT_FALSE(analytics->isStarted("Baidu"));
}
