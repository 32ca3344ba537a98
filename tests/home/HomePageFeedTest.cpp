// The home page's rolling notice: what it shows by the time of day, the index-quote request and its refresh, the
// bulletins and today's new-share line, and what a tap on a row opens.
#include "HomePageFixture.h"

#include "home/TavRollingNoticeView.h"
#include "messages/centre/UQ_MeMessageCenterController.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_newStockTitRes.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "platform/core/Clock.h"
#include "platform/ui/ScrollView.h"
#include "quote.pb.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/CapturedMessages.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

namespace {

// Drives the home page through the test clock, the shared settings and hand-made receiver replies,
// then reads the rows and frames the notice view ends up with. The order matters: a test sets the
// clock and the notices first and then makes the page act, by loading it, by a refresh call or by
// a reply, since the choice of rows belongs to that moment. Requests are counted from what the
// stations captured, and those counts grow over a whole test. The settings object is shared by the
// whole process, so what one test writes there can reach the next.
constexpr const char* kSelected = "/api/quote/pb_selected";

class HomePageFeedTest : public HomePageFixture {
protected:
    void TearDown() override {
        // The line lives in a singleton that outlasts the page, so without this the next test
        // would load with this one's new shares.
        NUV_SettingManager::shareInstance()->IPOStockInfoStr.clear();
        HomePageFixture::TearDown();
    }
    // Flattens the entries of the captured requests over every station of the group. The list
    // covers the whole test so far, so a new request shows as a rise from 1 to 2.
    std::vector<protobuf::selectedStocks_req> indexRequests() {
        std::vector<protobuf::selectedStocks_req> out;
        for (size_t i = 0; i < group->size(); ++i)
            for (const auto& entry : testsupport::capturedEntries<protobuf::multi_selectedStocks_req>(at(i), kSelected))
                out.push_back(entry);
        return out;
    }
    // Dates count seconds while validTime is in milliseconds, so one minute ahead is now + 60000.
    static double ms(const platform::Date& date) { return date.secondsSince1970 * 1000; }
    static Value notice(const std::string& content, double validTimeMs) {
        return Value::dictionary({{"content", content}, {"validTime", validTimeMs}, {"title", "公告"}});
    }
    static std::shared_ptr<NUV_newStockTitArr> share(const std::string& name, const std::string& day) {
        auto record = NUV_newStockTitArr::create();
        record->zqmc = name;
        record->fxrq = day;
        return record;
    }
    // Hands the reply straight to the page's receiver method without the network, so its effect
    // can be checked on the next line. The default code is a success; the tests pass "1" for a
    // refusal.
    void replyShares(std::vector<std::shared_ptr<NUV_newStockTitArr>> records, const std::string& code = "0") {
        auto res = NUV_newStockTitRes::create();
        res->code = code;
        res->stockArr = std::move(records);
        auto reply = ReceiverData::create();
        reply->data = res;
        home->URLDataReceiverDidFinish(reply);
    }
    std::shared_ptr<ui::ViewController> top() const { return homeNavigation()->topViewController(); }
};

TEST_F(HomePageFeedTest, TheStyleFollowsTheClock) {
    showHome();
    struct Case {
        int day, hour, minute;
        uint64_t style;
    };
    // 2 March 2026 is a Monday, 7 March a Saturday.
    for (const auto& c : {Case{2, 6, 0, 2}, Case{2, 6, 1, 3}, Case{2, 9, 29, 3}, Case{2, 9, 30, 1}, Case{2, 15, 0, 1},
                          Case{2, 15, 1, 2}, Case{7, 10, 0, 2}, Case{8, 10, 0, 2}, Case{6, 8, 0, 3}}) {
        // Both ends of trading belong to style 1: 09:30 and 15:00 give 1, while 09:29 gives 3 and
        // 15:01 gives 2. In the same way 06:00 is still 2 and 06:01 is 3. At 10:00 on the weekend
        // days the style is 2, not 1.
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        EXPECT_EQ(home->displayRollNoticeViewStyle(), c.style) << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(HomePageFeedTest, TheIndexQuotesAreAskedAsTheNoticeShowsThemAndRefreshedOnlyInTradingTime) {
    showHome();
    advanceAndWaitForReplies();
    auto asked = indexRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].pszcodes(), "999999,399001,399006");
    // The two lists pair by position: 999999 goes with market 2, both 399 codes with market 1. One
    // entry carries all three indices, which is why wcount is 3.
    EXPECT_EQ(asked[0].marketlist(), "2,1,1");
    const auto& option = asked[0].options();
    EXPECT_EQ(std::tuple(option.wtype(), option.bsort(), option.bdirect(), option.wfrom(), option.wcount(),
                         option.fields_bitmap()),
              std::tuple(33, 0, true, 0, 3, int64_t(4096)));
    // The reply becomes the notice's rows, one per index.
    ASSERT_EQ(home->rollingNoticeView->dataSource().size(), 3u);
    EXPECT_EQ(home->rollingNoticeView->dataSource()[0]->stock_code(), "999999");
    EXPECT_FALSE(home->rollingNoticeView->hidden());
    // The app's refresh tick: none at noon, one at 13:00.
    clock().setLocal(2026, 3, 2, 12, 0, 0);
    home->autoRefresh();
    // Waiting although nothing is expected gives a wrongly sent request the time to be captured;
    // without it the unchanged count would prove nothing.
    advanceAndWaitForReplies();
    // Noon lies between 09:30 and 15:00, so the refresh has to know the midday break and not just
    // the two ends of the day.
    EXPECT_EQ(indexRequests().size(), 1u);
    clock().setLocal(2026, 3, 2, 13, 0, 0);
    home->autoRefresh();
    advanceAndWaitForReplies();
    EXPECT_EQ(indexRequests().size(), 2u);
}

TEST_F(HomePageFeedTest, BulletinsDropEndedNoticesAndMarkupAndWithoutAnyTheCardShrinks) {
    showHome();
    clock().setLocal(2026, 3, 2, 16, 0, 0);
    const double now = ms(platform::Clock::now());
    auto settings = NUV_SettingManager::shareInstance();
    // A notice stays only if validTime is strictly later than now: now + 1 is kept, now itself is
    // dropped, and so is the entry without a validTime, which leaves 2 of 4.
    settings->noticeArray = {notice("<P>休市<B>安排</B></P>&NBSP;通知", now + 60000), notice("已结束", now),
                             Value::dictionary({{"content", "无期限"}}), notice("调整", now + 1)};
    const double full = home->shortcutCardFullHeight();
    home->refreshViewAndFrame();
    const auto& shown = home->rollingNoticeView->messageSource;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["content"], Value("休市安排通知"));
    EXPECT_EQ(shown[0]["IPOFlag"], Value("0"));
    EXPECT_EQ(shown[0]["title"], Value("公告"));
    EXPECT_EQ(shown[1]["content"], Value("调整"));
    EXPECT_FALSE(home->rollingNoticeView->hidden());
    EXPECT_DOUBLE_EQ(home->card(HomeCardKind::ShortcutMenu).view->frame().size.height, full);

    settings->noticeArray.clear();
    home->refreshViewAndFrame();
    EXPECT_TRUE(home->rollingNoticeView->hidden());
    // The hidden notice gives back its 35 points. This card is the first and starts at 0, so its
    // new height is also where the advert card begins.
    EXPECT_DOUBLE_EQ(home->card(HomeCardKind::ShortcutMenu).view->frame().size.height, full - 35);
    EXPECT_DOUBLE_EQ(home->card(HomeCardKind::AdBanner).view->frame().origin.y, full - 35);
    EXPECT_DOUBLE_EQ(home->scrollView_->contentSize().height, home->placedCards().back()->frame().maxY() + 10);
}

TEST_F(HomePageFeedTest, TodaysNewSharesMakeTheLineBeforeTheOpening) {
    showHome();
    EXPECT_EQ(TavHomePageViewController::getIPOStockTipInfo({}), std::nullopt);
    EXPECT_EQ(TavHomePageViewController::getIPOStockTipInfo({share("甲", "20260302")}), "今日新股：甲 可申购");
    EXPECT_EQ(TavHomePageViewController::getIPOStockTipInfo({share("甲", "20260302"), share("乙", "20260302")}),
              "今日新股：甲等2只新股可申购");

    clock().setLocal(2026, 3, 2, 8, 0, 0);
    const double now = ms(platform::Clock::now());
    // 43200000 ms are twelve hours: from 08:00 both notices last until 20:00 and are still valid
    // at the 16:00 refresh below. They are filed before the reply because the reply itself
    // rebuilds the rows.
    NUV_SettingManager::shareInstance()->noticeArray = {notice("一", now + 43200000), notice("二", now + 43200000)};
    // Only today's issues count; the line goes to the notice with the new-share data source.
    replyShares({share("乙", "20260301"), share("甲", "20260302"), share("丙", "20260302")});
    EXPECT_EQ(home->getIPOInfoDataStr(), "今日新股：甲等2只新股可申购");
    const auto& shown = home->rollingNoticeView->bulletinIPODataSource;
    ASSERT_EQ(shown.size(), 3u);
    // The line comes after the two notices, at index 2, and carries flag "1" where a plain notice
    // carries "0".
    EXPECT_EQ(shown[2]["IPOFlag"], Value("1"));
    EXPECT_EQ(shown[2]["title"], Value("今日新股：甲等2只新股可申购"));
    EXPECT_EQ(home->rollingNoticeView->currentType(), TavRollingNoticeView::kTypeNewShareBulletins);

    // After the close the line is no bulletin, yet the kept line still picks the new-share data source.
    clock().setLocal(2026, 3, 2, 16, 0, 0);
    home->refreshViewAndFrame();
    EXPECT_EQ(home->rollingNoticeView->bulletinIPODataSource.size(), 2u);
    // A refusal keeps the line; a day without issues clears it.
    replyShares({}, "1");
    EXPECT_FALSE(home->getIPOInfoDataStr().empty());
    // This reply succeeds, but its one issue is from 1 March, so nothing is left to announce. The
    // refused reply above was just as empty and still cleared nothing.
    replyShares({share("乙", "20260301")});
    EXPECT_TRUE(home->getIPOInfoDataStr().empty());
}

TEST_F(HomePageFeedTest, TheNewSharesAreAskedOnlyBeforeTheOpening) {
    // Loading the page sends the request by itself, so the clock must stand before the opening by
    // then.
    clock().setLocal(2026, 3, 2, 8, 0, 0);
    showHome();
    advanceAndWaitForReplies();
    EXPECT_EQ(captured("/api/news/ipo/ipo.json"), 1u);
    clock().setLocal(2026, 3, 2, 10, 0, 0);
    // The time check also holds for a direct call, not just for the one made on loading.
    home->sendIPOListRequestWithStartNum(0);
    advanceAndWaitForReplies();
    EXPECT_EQ(captured("/api/news/ipo/ipo.json"), 1u);
}

TEST_F(HomePageFeedTest, RowTapsOpenTheIndexTheCalendarOrTheMessageCentre) {
    showHome();
    home->tavRollingNoticeViewSelectActionAtIndex(
        0, Value::dictionary({{"stockCode", "399001"}, {"marketID", 1}, {"stockType", 16}}),
        TavRollingNoticeView::kTypeIndices);
    auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(top());
    ASSERT_TRUE(detail);
    // Back to the root, so that top() can't find this controller again after the next tap.
    homeNavigation()->popToRootViewControllerAnimated(false);

    home->tavRollingNoticeViewSelectActionAtIndex(2, Value::dictionary({{"IPOFlag", "1"}}),
                                                  TavRollingNoticeView::kTypeNewShareBulletins);
    auto calendar = std::dynamic_pointer_cast<UQ_NewStockNewsViewController>(top());
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->titleName(), "新股日历");
    EXPECT_TRUE(calendar->hidesBottomBarWhenPushed());
    homeNavigation()->popToRootViewControllerAnimated(false);

    home->tavRollingNoticeViewSelectActionAtIndex(0, Value::dictionary({{"IPOFlag", "0"}}),
                                                  TavRollingNoticeView::kTypeBulletins);
    auto centre = std::dynamic_pointer_cast<UQ_MeMessageCenterController>(top());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->currentSegmentIndex, 1);
}

TEST_F(HomePageFeedTest, TheFirstAppearanceSetsWhatTheNoticeShows) {
    // Set before loading, and no refresh follows: at 16:00 without notices the page must come up
    // with the 35-point row already taken out.
    clock().setLocal(2026, 3, 2, 16, 0, 0);
    showHome();
    EXPECT_TRUE(home->rollingNoticeView->hidden());
    EXPECT_DOUBLE_EQ(home->card(HomeCardKind::ShortcutMenu).view->frame().size.height,
                     home->shortcutCardFullHeight() - 35);
}

} // namespace
