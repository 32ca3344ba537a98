/*
 * Runs the quotes tab as a whole to check which market pages ask the station for data, and when.
 * SetUp takes six page classes out of the registry, which leaves the container two pages, then
 * shows the tab and taps its second segment. The test moves the clock, lets the refresh timer run
 * for one interval and looks at the requests the station captured. Captures add up over the whole
 * test, so counts are taken before a step and compared with those after it.
 */
#include "MarketTestPages.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/testing/Input.h"
#include "quotes/NUV_HangQingViewController.h"
#include "quotes/NUV_MarketViewController.h"
#include "quotes/pages/NUV_MarketGZViewController.h"
#include "quotes/pages/UQ_MarketGGTViewController.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/ScreenFixture.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

namespace drive = platform::ui::drive;

namespace {

// The quotes tab with the configured market pages, of which only the Stock Connect and NEEQ pages are made.
class ConnectAndNEEQInContainer : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        quotestest::useAppResources();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0);
        // The classes must be gone before the container is created below, or it would make their
        // pages too and their requests would mix into the counts.
        for (const char* name :
             {"NUV_MarketHSViewController", "NUV_MarketDPZSViewController", "NUV_MarketBKViewController",
              "NUV_MarketGGViewController", "NUV_MarketGlobalViewController", "NUV_MarketOtherViewController"})
            classes.add(name, {});
        root = NUV_HangQingViewController::create();
        show(root);
        tap(*root->segmentBar(), 1);
    }
    // The ASSERTs need a void function, and a failed one leaves this helper but not the calling
    // test. runOnce gives pending main loop work a turn after the tap.
    static void tap(const NUV_SegmentedControlView& bar, size_t index) {
        ASSERT_LT(index, bar.buttons().size());
        ASSERT_TRUE(drive::tap(*bar.buttons()[index]));
        platform::RunLoop::main().runOnce();
    }
    std::shared_ptr<NUV_MarketViewController> market() const { return root->marketViewController(); }
    // The product types and markets of the rankings asked since `from`.
    std::vector<std::pair<int, int>> rankings(size_t from) {
        std::vector<std::pair<int, int>> out;
        const auto captured = at(0).capturedRequests("/api/quote/pb_stockRank");
        // Each pair is the market first and the type second. One captured request can add several
        // pairs, since its message carries a list of rankings.
        for (size_t i = from; i < captured.size(); ++i) {
            protobuf::multi_stockRank_req m;
            EXPECT_TRUE(m.ParseFromString(captured[i].body));
            for (const auto& r : m.reqs()) out.emplace_back(r.wmarketid(), r.options().wtype());
        }
        return out;
    }
    size_t rankingCount() { return at(0).capturedRequests("/api/quote/pb_stockRank").size(); }
    size_t quotaCount() { return at(0).capturedRequests("/api/quote/trdses").size(); }

    testsupport::ScopedClasses classes;
    std::shared_ptr<NUV_HangQingViewController> root;
};

} // namespace

// Shown first, the Stock Connect page fills from the station while the NEEQ page asked its two groups as it loaded;
// the app timer renews the Stock Connect page only in the connect's hours (also after the mainland close) and never
// the NEEQ page.
TEST_F(ConnectAndNEEQInContainer, TheTimerRenewsTheConnectInItsHoursAndNeverTheNEEQPage) {
    const auto& pages = market()->allFunViewControllerArray();
    ASSERT_EQ(pages.size(), 2u);
    auto connect = std::dynamic_pointer_cast<UQ_MarketGGTViewController>(pages[0]);
    auto neeq = std::dynamic_pointer_cast<NUV_MarketGZViewController>(pages[1]);
    ASSERT_TRUE(connect);
    ASSERT_TRUE(neeq);
    ASSERT_TRUE(advanceAndWaitForReplies());
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(quotaCount(), 1u);
    EXPECT_EQ(connect->rowsOfSection(2).size(), 10u);
    ASSERT_TRUE(connect->HGTTrdData);
    EXPECT_EQ(neeq->rowsOfSection(0).size(), 5u);
    EXPECT_EQ(neeq->rowsOfSection(1).size(), 5u);

    // The interval of 5 matches the 5 passed to advanceAndWaitForReplies below, so each case
    // covers a single turn of the timer.
    NUV_SettingManager::shareInstance()->nRefreshTimer = 5;
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    auto handle = UQ_AutoRefreshHandle::create();
    handle->selectNav = navigation;
    // 12:30 is the midday break between two times that do ask, so a check of just the opening and
    // closing times would not pass.
    struct Case {
        const char* when;
        int day, hour, minute;
        bool asks;
    } cases[] = {
        {"Wednesday 10:30", 4, 10, 30, true},
        {"Wednesday 12:30", 4, 12, 30, false},
        {"Wednesday 16:05", 4, 16, 5, true},
        {"Saturday 10:30", 7, 10, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        const size_t before = rankingCount();
        const size_t quotas = quotaCount();
        handle->uq_startRefresh();
        ASSERT_TRUE(advanceAndWaitForReplies(5));
        // Stopped before the next case moves the clock, so that no refresh from this case adds to
        // the counts of the next.
        handle->uq_stopRefresh();
        if (c.asks) {
            // One turn asks for two rankings of market 33 with type 0, and for the quota once.
            EXPECT_EQ(rankings(before), (std::vector<std::pair<int, int>>{{33, 0}, {33, 0}}));
        } else {
            EXPECT_TRUE(rankings(before).empty());
        }
        EXPECT_EQ(quotaCount() - quotas, c.asks ? 1u : 0u);
    }

    // The NEEQ page selected: its two groups once, then nothing from the timer.
    clock().setLocal(2026, 3, 4, 10, 30, 0);
    // At this time the Stock Connect page did ask above, so a silent timer is due to the selected
    // page and not to the hour.
    size_t before = rankingCount();
    tap(*market()->segmentView(), 1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The timer is stopped at this point, so both rankings come from selecting the page.
    EXPECT_EQ(rankings(before), (std::vector<std::pair<int, int>>{{4, 512}, {4, 513}}));
    before = rankingCount();
    handle->uq_startRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies(5));
    handle->uq_stopRefresh();
    EXPECT_TRUE(rankings(before).empty());
}
