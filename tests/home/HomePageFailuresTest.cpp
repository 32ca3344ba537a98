// The card home page when its calls fail: the card configuration's fetch (an error status, a dropped connection, a
// broken body, no answer) leaves the kept or bundled cards; the index quotes, today's new shares, the message
// counts and the news lists failing leave the notice, the new-share line, the badge and the rows as they were.
#include "HomePageFixture.h"

#include "foundation/NUV_PublicMethod.h"
#include "home/TavRollingNoticeView.h"
#include "net/request_library/UQRequestManager.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/lists/TavMajorNewsCardViewController.h"
#include "news/lists/TavMarketLiveNewsListViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/network/HTTPClient.h"
#include "quote.pb.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

using namespace hometest;
using platform::Value;
using station::Fault;

namespace {

// What a fetch of the card configuration can meet, by name for the trace.
const std::vector<std::pair<const char*, Fault>>& cardFaults() {
    static const std::vector<std::pair<const char*, Fault>> faults = {
        {"500 with a JSON body", Fault::statusCode(500, R"({"errCode":"500","errMsg":"busy"})")},
        {"dropped", Fault::dropConnection()},
        {"dropped mid-body", Fault::dropMidBody()},
        {"malformed", Fault::malformedBody()},
        {"slow", Fault::stall()},
    };
    return faults;
}

class HomePageFailuresTest : public HomePageFixture {
protected:
    void TearDown() override {
        // A card fetch that never got its answer ends with the launch, as the app's own launch end cancels it.
        if (main && main->updateData && main->updateData->homeCardTask()) main->updateData->homeCardTask()->cancel();
        for (size_t i = 0; group && i < group->size(); ++i) at(i).releaseStalls();
        NUV_SettingManager::shareInstance()->IPOStockInfoStr.clear();
        HomePageFixture::TearDown();
    }
    static std::vector<std::string> cardTypes(const platform::ValueArray& list) {
        std::vector<std::string> types;
        for (const auto& entry : list) types.push_back(entry["cardType"].asString());
        return types;
    }
    std::vector<std::string> filedCardTypes() {
        auto panel =
            NUV_ConfigManager::getInstance()->functionArrForTavConfigWithPanelID(TavHomePageViewController::kPanel);
        return panel && panel->arrayPtr() ? cardTypes(*panel->arrayPtr()) : std::vector<std::string>{};
    }
    // Lets the launch's card fetch end, or, when it stalls, a while pass without its answer.
    void settleCardFetch() {
        auto task = main->updateData ? main->updateData->homeCardTask() : nullptr;
        ASSERT_TRUE(task);
        platform::RunLoop::main().runUntil([&] { return task->state() == platform::HTTPTask::State::Completed; }, 2);
        advanceAndWaitForReplies();
    }
    // The news lists go through the request library, apart from the connection manager.
    void settleNews() {
        platform::RunLoop::main().runUntil([] { return UQRequestManager::sharedManager()->runningRequestCount() == 0; },
                                           testsupport::kRealTimeWait);
        platform::RunLoop::main().runOnce();
    }
    void setFaultEverywhere(const std::string& path, const Fault& fault) {
        for (size_t i = 0; i < group->size(); ++i) at(i).setFault(path, fault);
    }
    void clearFaultsEverywhere() {
        for (size_t i = 0; i < group->size(); ++i) {
            at(i).clearFaults();
            at(i).releaseStalls();
        }
    }
};

class CardFetchFailureTest : public HomePageFailuresTest, public testing::WithParamInterface<size_t> {
protected:
    const Fault& fault() const { return cardFaults()[GetParam()].second; }
    static std::string keptFilePath() {
        return NUV_PublicMethod::getDocumentPathWithFileName(NUV_ConfigManager::kTavHomeFileName);
    }
};

TEST_P(CardFetchFailureTest, ThePageKeepsTheCardsFiledBefore) {
    SCOPED_TRACE(cardFaults()[GetParam()].first);
    setFaultEverywhere("/api/home/card", fault());
    // A configuration kept from an earlier launch, unlike the station's.
    showHome(platform::ValueArray{card("NewsLive"), card("Course")});
    const auto kept = platform::files::readFile(keptFilePath());
    ASSERT_TRUE(kept);
    settleCardFetch();
    const std::vector<std::string> expected{"NewsLive", "Course"};
    EXPECT_EQ(cardTypes(home->homePageList()), expected);
    EXPECT_EQ(home->placedCards().size(), 2u);
    // What a rebuild or the next page reads is still the kept configuration.
    EXPECT_EQ(filedCardTypes(), expected);
    auto now = platform::files::readFile(keptFilePath());
    ASSERT_TRUE(now);
    EXPECT_EQ(now.value(), kept.value());
}

TEST_P(CardFetchFailureTest, WithoutKeptCardsThePageShowsTheBundledOnes) {
    SCOPED_TRACE(cardFaults()[GetParam()].first);
    setFaultEverywhere("/api/home/card", fault());
    ASSERT_FALSE(platform::files::exists(keptFilePath()));
    // As the launch's start-up configuration reads it: no kept file, so the bundle's.
    NUV_ConfigManager::getInstance()->readTavHomeCardConfigData();
    show();
    tabs = main->mainTabBarController();
    home = homePage();
    ASSERT_TRUE(home);
    settleCardFetch();
    const std::vector<std::string> bundled{"ShortcutMenu", "AdBanner", "NewsLive",
                                           "News",         "Course",   "BottomShortcutMenu"};
    EXPECT_EQ(cardTypes(home->homePageList()), bundled);
    EXPECT_EQ(filedCardTypes(), bundled);
    EXPECT_FALSE(platform::files::exists(keptFilePath()));
}

INSTANTIATE_TEST_SUITE_P(Faults, CardFetchFailureTest, testing::Range(size_t(0), cardFaults().size()));

TEST_F(HomePageFailuresTest, FailedIndexQuotesLeaveTheNoticeAsItWas) {
    showHome();
    advanceAndWaitForReplies();
    const auto rows = home->rollingNoticeView->dataSource();
    ASSERT_EQ(rows.size(), 3u);
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::malformedBody()}) {
        SCOPED_TRACE(int(fault.kind));
        setFaultEverywhere("/api/quote/pb_selected", fault);
        const size_t before = captured("/api/quote/pb_selected");
        home->requestIndexMarketData();
        advanceAndWaitForReplies();
        EXPECT_GT(captured("/api/quote/pb_selected"), before);
        EXPECT_EQ(home->rollingNoticeView->dataSource(), rows);
        EXPECT_FALSE(home->rollingNoticeView->hidden());
        clearFaultsEverywhere();
    }
}

TEST_F(HomePageFailuresTest, AFailedNewShareCallKeepsTodaysLine) {
    clock().setLocal(2026, 3, 2, 8, 0, 0);
    showHome();
    advanceAndWaitForReplies();
    auto settings = NUV_SettingManager::shareInstance();
    settings->IPOStockInfoStr = "今日新股：甲 可申购";
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::malformedBody("{\"code\":")}) {
        SCOPED_TRACE(int(fault.kind));
        setFaultEverywhere("/api/news/ipo/ipo.json", fault);
        const size_t before = captured("/api/news/ipo/ipo.json");
        home->sendIPOListRequestWithStartNum(0);
        advanceAndWaitForReplies();
        EXPECT_GT(captured("/api/news/ipo/ipo.json"), before);
        EXPECT_EQ(home->getIPOInfoDataStr(), "今日新股：甲 可申购");
        clearFaultsEverywhere();
    }
}

TEST_F(HomePageFailuresTest, FailedMessageCountsLeaveTheBadge) {
    showHome();
    advanceAndWaitForReplies();
    const int64_t shown = home->badgeView->count();
    ASSERT_GT(shown, 0);
    // Either call failing alone, or both.
    const std::vector<std::vector<std::string>> failing = {
        {"/api/msg-service/get_count_push_sms"},
        {"/api/msg-service/get_num_push_sms"},
        {"/api/msg-service/get_count_push_sms", "/api/msg-service/get_num_push_sms"}};
    for (const auto& paths : failing)
        for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::malformedBody()}) {
            SCOPED_TRACE(paths.size() == 2 ? "both" : paths[0]);
            SCOPED_TRACE(int(fault.kind));
            for (const auto& path : paths) setFaultEverywhere(path, fault);
            home->sendMessageCenterRequest();
            advanceAndWaitForReplies();
            EXPECT_EQ(home->badgeView->count(), shown);
            EXPECT_EQ(home->totalMessageNum, shown);
            clearFaultsEverywhere();
        }
}

TEST_F(HomePageFailuresTest, FailedNewsCallsKeepTheCardsRows) {
    showHome();
    for (int i = 0; i < 3; ++i) advanceAndWaitForReplies();
    settleNews();
    auto ids = [](const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item->newsId.value_or(""));
        return out;
    };
    const auto live = ids(home->marketLiveNewsVC->newsListModelArray);
    const auto major = ids(home->majorNewsCardVC->newsListModelArray);
    ASSERT_FALSE(live.empty());
    ASSERT_FALSE(major.empty());
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::malformedBody()}) {
        SCOPED_TRACE(int(fault.kind));
        setFaultEverywhere("/api/news20/list", fault);
        const size_t before = captured("/api/news20/list");
        home->marketLiveNewsVC->viewWillAppear(false);
        home->majorNewsCardVC->viewWillAppear(false);
        settleNews();
        EXPECT_GE(captured("/api/news20/list"), before + 2);
        EXPECT_EQ(ids(home->marketLiveNewsVC->newsListModelArray), live);
        EXPECT_EQ(ids(home->majorNewsCardVC->newsListModelArray), major);
        clearFaultsEverywhere();
    }
}

} // namespace
