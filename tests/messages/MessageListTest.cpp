// The three message lists: pages of ten with refresh and load-more against the station, failures that stop the
// refresh controls and lose no page, refusals, and what a tap on a row opens.
#include "MessageCentreFixture.h"

#include "account/RegisterScreenSetup.h"
#include "messages/NUV_MsgServicePushListData.h"
#include "messages/centre/UQ_MeMessageDetailViewController.h"
#include "messages/centre/UQ_MeMessageGGController.h"
#include "messages/centre/UQ_MeMessageHDController.h"
#include "messages/centre/UQ_MeMessageXGController.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TextView.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/UQ_NetWebViewController.h"

#include <gtest/gtest.h>

using namespace messagetest;
using platform::Value;
namespace ui = platform::ui;

namespace {

// The tests drive the lists through the same entry points as the screen does: the refresh actions,
// the refresh controls and the table's row selection. The helpers find the header and footer by
// the table they belong to, so a list must have its table before they are called.
class MessageListTest : public MessageCentreFixture {
protected:
    static ui::RefreshFooter& footer(MessageListScreen& list) { return *ui::RefreshFooter::of(*list.listTableview()); }
    static ui::RefreshHeader& header(MessageListScreen& list) { return *ui::RefreshHeader::of(*list.listTableview()); }
    // This is the start of the latest request in bodies(), whichever list sent it, so it says
    // something about a list only right after that list has asked. It is empty when nothing was
    // asked.
    std::string lastStart() {
        auto asked = bodies();
        return asked.empty() ? "" : asked.back()["start"].asString();
    }
    std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }
    void tapRow(MessageListScreen& list, int64_t row) {
        // The selection is reported straight to the list, without the table checking the row, so a
        // test can name a row that does not exist. The turn of the main loop afterwards lets a
        // pushed screen arrive on the stack.
        list.tableViewDidSelectRowAtIndexPath(*list.listTableview(), platform::IndexPath::forRow(row, 0));
        platform::RunLoop::main().runOnce();
    }
};

TEST_F(MessageListTest, PagesOfTenThenNoMoreAndAPullDownStartsAgain) {
    auto centre = openCentre();
    auto& list = *centre->ggDetailController;
    // The type has 25 messages: the requests at 0, 10 and 20 bring 10, 10 and 5 rows, and only the
    // fourth, which brings none, ends the paging.
    EXPECT_EQ(rows(list), 10u);
    EXPECT_EQ(list.listTableview()->numberOfRowsInSection(0), 10);
    list.pullUpRefreshAction();
    settle();
    EXPECT_EQ(rows(list), 20u);
    list.pullUpRefreshAction();
    settle();
    // A short page leaves the footer able to load.
    EXPECT_EQ(rows(list), 25u);
    EXPECT_EQ(footer(list).state(), ui::RefreshState::Idle);
    list.pullUpRefreshAction();
    settle();
    EXPECT_EQ(rows(list), 25u);
    EXPECT_EQ(footer(list).state(), ui::RefreshState::NoMoreData);
    // The start moves on by whole pages of ten and not by the rows held, which would have given
    // 25.
    EXPECT_EQ(lastStart(), "30");
    // The rows go at once; taps on the rows still shown do nothing.
    list.pullDownRefreshAction();
    // This is checked before settle(), while the reply is still out: the refresh empties the array
    // as it starts.
    EXPECT_EQ(rows(list), 0u);
    // With the array empty, row 0 is already out of range, so the list has to check the index
    // before it reads the record.
    tapRow(list, 0);
    EXPECT_EQ(top(), centre);
    settle();
    EXPECT_EQ(rows(list), 10u);
    EXPECT_EQ(lastStart(), "0");
    // A refresh also takes the footer out of its no-more-data state; otherwise the second page
    // could not be loaded again.
    EXPECT_EQ(footer(list).state(), ui::RefreshState::Idle);
}

TEST_F(MessageListTest, AFailedPageIsAskedAgainAndEveryFailureStopsTheRefreshControls) {
    auto centre = openCentre();
    auto& list = *centre->hdDetailController;
    // Each fault fails at a different point: the status, the time-out, the connection, the parsing
    // and the code inside a well-formed reply. The refresh controls have to stop after each of
    // them.
    const struct {
        const char* name;
        station::Fault fault;
    } faults[] = {
        {"status 500", station::Fault::statusCode(500)},
        {"stalled past the time-out", station::Fault::stall()},
        {"dropped", station::Fault::dropConnection()},
        {"not JSON", station::Fault::statusCode(200, "<html>busy</html>")},
        {"refused", station::Fault::statusCode(200, R"({"errCode":"9","errMsg":"忙"})")},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        at(0).setFault(kListPath, f.fault);
        // The clock runs on meanwhile, so a stalled request times out.
        footer(list).beginRefreshing();
        EXPECT_TRUE(waitOnClock([&] { return !footer(list).isRefreshing(); }));
        // A failed load-more must not move the page on. Each turn of the loop asks at 10 again; a
        // page counted in spite of the failure would show as 20 in the next turn and skip ten
        // messages.
        EXPECT_EQ(lastStart(), "10");
        EXPECT_EQ(rows(list), 10u);
        header(list).beginRefreshing();
        EXPECT_TRUE(waitOnClock([&] { return !header(list).isRefreshing(); }));
        // The fault is lifted and held requests are let go before the recovery below, so neither
        // one reaches into it or into the next turn.
        at(0).clearFaults();
        at(0).releaseStalls();
        // The rows a failed refresh took away come back with the next one.
        list.pullDownRefreshAction();
        settle();
        // The next turn counts on starting from ten rows, so the test stops here if the recovery
        // did not bring them.
        ASSERT_EQ(rows(list), 10u);
        EXPECT_FALSE(list.listTableview()->hidden());
    }
    // The activity list tells nothing of a refusal.
    EXPECT_FALSE(showing("忙"));
    list.pullUpRefreshAction();
    settle();
    // After five failed load-mores and five failed refreshes the second page is still the one at
    // 10.
    EXPECT_EQ(lastStart(), "10");
    EXPECT_EQ(rows(list), 20u);
}

TEST_F(MessageListTest, OnlyTheNewShareListShowsARefusal) {
    auto centre = openCentre();
    // The fault is set after the centre has opened, so the first pages are in and the refusal
    // meets only the load-mores.
    at(0).setFault(kListPath, station::Fault::statusCode(200, R"({"errCode":"9","errMsg":"服务维护中"})"));
    centre->ggDetailController->pullUpRefreshAction();
    settle();
    // The announcements are refused first because the text must not be on screen yet: once the
    // new-share list has shown it, this check would say nothing.
    EXPECT_FALSE(showing("服务维护中"));
    centre->xiGuDetailController->pullUpRefreshAction();
    settle();
    EXPECT_TRUE(showing("服务维护中"));
    EXPECT_EQ(rows(*centre->xiGuDetailController), 10u);
}

TEST_F(MessageListTest, ARowOpensTheCalendarTheAnnouncementOrTheActivityPage) {
    auto centre = openCentre();
    tapRow(*centre->xiGuDetailController, 3);
    auto calendar = std::dynamic_pointer_cast<UQ_NewStockNewsViewController>(top());
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->titleName(), "新股日历");
    // The centre is brought back to the top after each kind of row, so that top() gives the screen
    // of the next tap and not of the last one.
    navigation->popToViewController(centre.get(), false);

    // The record is kept before the tap, and the screen is compared with it, so the test holds
    // whatever texts the station makes up.
    auto notice = centre->ggDetailController->dataArray()[0];
    tapRow(*centre->ggDetailController, 0);
    auto detail = std::dynamic_pointer_cast<UQ_MeMessageDetailViewController>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->titleLa()->text(), notice->title.value_or(""));
    EXPECT_EQ(detail->timeLa()->text(), UQ_MeMessageDetailViewController::publicationTimeText(notice->time));
    EXPECT_NE(detail->contentTex()->attributedText().string().find("临时股东大会"), std::string::npos);
    navigation->popToViewController(centre.get(), false);

    auto activity = centre->hdDetailController->dataArray()[1];
    tapRow(*centre->hdDetailController, 1);
    auto web = std::dynamic_pointer_cast<UQ_NetWebViewController>(top());
    ASSERT_TRUE(web);
    // The fallback is "-" and not an empty text, so that a record without a url cannot match a
    // page without a path.
    EXPECT_EQ(web->urlPath, activity->url.value_or("-"));
    EXPECT_EQ(web->urlPath.rfind(at(0).baseURL() + "activity/", 0), 0u) << web->urlPath;
    navigation->popToViewController(centre.get(), false);
    // Past the end: nothing.
    tapRow(*centre->hdDetailController, 40);
    EXPECT_EQ(top(), centre);
}

TEST_F(MessageListTest, TheSubscriptionGoesToTheTradePagesThroughRegistrationWithoutAnAccount) {
    auto centre = openCentre();
    auto& list = *centre->xiGuDetailController;
    const struct {
        bool account, tradeLogin;
        const char* page;
        std::vector<std::string> scripts;
    } cases[] = {
        {true, true, "trade/views/ptjy/xgsg/xgsg.html", {}},
        {true, false, "trade/views/ptjy/login/login.html", {"jumpToView(\"UQ_JY_XGSG\",\"\");"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The account is set in both turns, so the trade login alone decides which page opens.
        signIn("13800000000");
        trade->loggedIn = c.tradeLogin;
        list.jumpToSGAction();
        platform::RunLoop::main().runOnce();
        auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->fileName, c.page);
        // With a trade login the subscription page opens at once and needs no script. Without it
        // the login page opens and is given a script that names the view to jump to.
        EXPECT_EQ(page->jsCommands_onLoad, c.scripts);
        EXPECT_FALSE(page->bShowRefreshItem);
        navigation->popToViewController(centre.get(), false);
    }

    // No account: registration first, the page half a second after it completes.
    signIn("");
    // The trade login is on, so only the missing account can be what leads to registration. The
    // account is therefore checked first.
    trade->loggedIn = true;
    list.jumpToSGAction();
    platform::RunLoop::main().runOnce();
    auto registration = std::dynamic_pointer_cast<RegisterScreenSetup>(top());
    ASSERT_TRUE(registration);
    EXPECT_FALSE(registration->bTradeInput);
    // The list is cast to the delegate interface because the two pointers are compared, and a base
    // of the object may lie at another address than the object.
    EXPECT_EQ(registration->registerDelegate.lock().get(), static_cast<NUV_RegisterViewControllerDelegate*>(&list));
    // From here the test plays the part of registration: it sets the account, takes the screen
    // away and reports completion by hand.
    signIn("13800000000");
    navigation->popToViewController(centre.get(), false);
    list.registerViewControllerComplete();
    // 0.4 seconds is short of the half second and nothing may open; 0.4 + 0.2 = 0.6 is past it.
    clock().advance(0.4);
    EXPECT_EQ(top(), centre);
    clock().advance(0.2);
    platform::RunLoop::main().runOnce();
    auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, "trade/views/ptjy/xgsg/xgsg.html");
}

} // namespace
