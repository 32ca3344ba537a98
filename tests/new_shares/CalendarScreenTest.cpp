// The new-share calendar as a person meets it: its strip, its card, its pages and its one-key subscription.
#include "NewShareFixture.h"

#include "account/NUV_RegisterViewController.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_NewStockDetailViewController.h"
#include "new_shares/UQ_NewStockNewsView.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "new_shares/UQ_NewStockSGZNewsViewController.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "new_shares/UQ_SectionModel.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/RegisterLogin.h"
#include "support/ScopedClasses.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace newsharetest;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

// The rule page's screen, registered under its class name.
class RulePage : public NUV_BaseWebViewController {
    // The rule-page test reads this name back through className() to tell this class from its
    // base.
    APP_OBJECT(RulePage, NUV_BaseWebViewController)
protected:
    RulePage() = default;
};

class CalendarScreenTest : public NewShareFixture {
protected:
    // With run set to false the run loop is left unturned, so a test can look at the card before
    // the lists have answered.
    std::shared_ptr<UQ_NewStockNewsViewController> openCalendar(bool run = true) {
        auto calendar = UQ_NewStockNewsViewController::create();
        calendar->setTitleName(UQ_NewStockNewsViewController::kTitle);
        navigation->pushViewController(calendar, false);
        if (run) platform::RunLoop::main().runOnce();
        return calendar;
    }
    static std::vector<std::string> segmentTitles(const UQ_NewStockNewsViewController& calendar) {
        std::vector<std::string> out;
        // A button without a title yields an empty string, so the result keeps one entry per
        // segment and positions still match.
        for (const auto& button : calendar.segmentView->buttons())
            out.push_back(button->titleForState(ui::ControlStateNormal).value_or(""));
        return out;
    }
    // Null when the top screen is of another kind, which lets the tests check both that the trade
    // page is not there yet and that it has come.
    std::shared_ptr<NUV_SMTradeWebViewController> tradePage() {
        return std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    }
};

} // namespace

TEST_F(CalendarScreenTest, TheStripAndTheCardShowTheirTitlesAndTodaysCountFromAnyList) {
    auto calendar = openCalendar(false);
    EXPECT_EQ(calendar->xinGuLab->attributedText().string(), "0");
    settle();
    auto title = std::dynamic_pointer_cast<ui::Label>(calendar->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "新股日历");
    EXPECT_EQ(segmentTitles(*calendar), (std::vector<std::string>{"可申购", "待上市", "已上市"}));
    EXPECT_EQ(calendar->yjsgButton->titleForState(ui::ControlStateNormal), "一键申购");
    EXPECT_EQ(calendar->followMeButton->titleForState(ui::ControlStateNormal), "跟我学打新");
    // The expected number is read from the page's first section instead of being fixed. It must
    // not be 0, because the card already shows 0 before the lists arrive and the check would then
    // prove nothing.
    const auto today = calendar->subscriptionPage->allDataArray()[0]->sourceArray->size();
    ASSERT_GT(today, 0u);
    EXPECT_EQ(calendar->xinGuLab->attributedText().string(), std::to_string(today));

    // Whoever posts the count, the card shows it.
    platform::Value two = platform::Value::array({platform::Value(1), platform::Value(2)});
    // The notification carries an array, not a number, and the card turns to 2 for its two
    // entries. The sender is null, so the card cannot depend on who posted it.
    platform::NotificationCenter::defaultCenter().post(UQ_NewStockSGZNewsViewController::kCountNotification, nullptr,
                                                       two);
    EXPECT_EQ(calendar->xinGuLab->attributedText().string(), "2");
}

TEST_F(CalendarScreenTest, SegmentsAndPagesFollowEachOtherAndAHalfPageChangesNothing) {
    auto calendar = openCalendar();
    settle();
    auto& pager = *calendar->scrollView;
    const double w = calendar->view()->frame().size.width;
    // The tap leaves the strip on segment 2, which is where the offsets below start from.
    ASSERT_TRUE(drive::tap(*calendar->segmentView->buttons()[2]));
    EXPECT_EQ(pager.contentOffset().x, 2 * w);
    struct Case {
        double x;
        int64_t segment;
    };
    // The cases form one sequence, each starting from the segment the last one left. 0.5 is
    // reached from segment 0 and stays at 0; 1.5 is reached from segment 1 both times and stays at
    // 1; 0.6 and 1.6 are past the half and move on, and 1.4 moves back from 2. Reordering them
    // changes what the half-page cases test.
    for (const Case& c : {Case{0.4 * w, 0}, Case{0.5 * w, 0}, Case{0.6 * w, 1}, Case{1.5 * w, 1}, Case{1.6 * w, 2},
                          Case{1.4 * w, 1}, Case{1.5 * w, 1}}) {
        SCOPED_TRACE(c.x);
        pager.setContentOffset({c.x, 0}, false);
        // Setting the offset in code is not a drag that slows down, so the end of the deceleration
        // is reported by hand.
        calendar->scrollViewDidEndDecelerating(pager);
        EXPECT_EQ(calendar->segmentView->nCurrSelectIndex, c.segment);
    }
    // The pages sit side by side in the pager: subscriptions, awaiting listing, listed.
    EXPECT_EQ(calendar->subscriptionPage->view()->frame().minX(), 0);
    EXPECT_EQ(calendar->awaitingPage->view()->frame().minX(), w);
    EXPECT_EQ(calendar->listedPage->view()->frame().minX(), 2 * w);
    EXPECT_EQ(listsAsked().size(), 4u); // X1, X4, X3, X2: switching pages loads nothing
}

TEST_F(CalendarScreenTest, ThePagerLeavesTheStatusAllowanceOfTheScreen) {
    // The allowance is 44 for the landscape profile as well, so it does not go by the height being
    // large.
    for (const auto& [profile, allowance] :
         {std::pair{ui::ScreenProfiles::iPhone8(), 20.0}, std::pair{ui::ScreenProfiles::iPhoneX(), 44.0},
          std::pair{ui::ScreenProfile{414, 896, 3}, 44.0},
          std::pair{ui::ScreenProfiles::landscape(ui::ScreenProfile{414, 896, 3}), 44.0}}) {
        SCOPED_TRACE(profile.height);
        // The profile has to be in force before the window takes the screen's bounds, and both
        // before the calendar is built, because the pager's height comes from the size at that
        // time.
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        auto calendar = openCalendar();
        // The pager begins 2 points under the header card. On the 414 by 896 profile its height is
        // then 896 - 44 - 44 = 808 less this top.
        const double top = calendar->headerCard->frame().maxY() + 2;
        EXPECT_EQ(calendar->scrollView->frame().minY(), top);
        // The page's height as the screen's view had it when built: the whole screen.
        EXPECT_EQ(calendar->scrollView->frame().size.height,
                  ui::Screen::main().bounds().size.height - 44 - top - allowance);
        // Leaving the calendar and letting its requests finish keeps this pass's screen and
        // replies out of the next one, which runs under another profile.
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(CalendarScreenTest, ASkinSwitchGoesBackToTheFirstSegmentAndKeepsThePagesRows) {
    auto calendar = openCalendar();
    settle();
    // The strip is moved off the first segment beforehand; otherwise the return to 0 would pass
    // without anything happening.
    ASSERT_TRUE(drive::tap(*calendar->segmentView->buttons()[1]));
    // Rows must be there before the switch, since 0 compared with 0 would hide a page that lost
    // them.
    const size_t awaiting = calendar->awaitingPage->listTableView->jjsgDataArray().size();
    ASSERT_GT(awaiting, 0u);
    switchSkin("NIGHT");
    EXPECT_EQ(calendar->segmentView->nCurrSelectIndex, 0);
    EXPECT_EQ(calendar->scrollView->contentOffset().x, 0);
    EXPECT_EQ(segmentTitles(*calendar), (std::vector<std::string>{"可申购", "待上市", "已上市"}));
    EXPECT_EQ(calendar->awaitingPage->listTableView->jjsgDataArray().size(), awaiting);
    // The skin outlives this calendar, so the day skin is put back for whatever runs next.
    switchSkin("DAY");
}

TEST_F(CalendarScreenTest, OneKeySubscriptionRegistersFirstThenOpensTheTradePageHalfASecondLater) {
    // Gives the watch-list an entry, so that there is something to upload after the registration.
    NUV_ZiXuanDataStroe::addZiXuan("600000", 2);
    auto calendar = openCalendar();
    settle();
    ASSERT_TRUE(drive::tap(*calendar->yjsgButton));
    platform::RunLoop::main().runOnce();
    auto registration = std::dynamic_pointer_cast<NUV_RegisterViewController>(navigation->topViewController());
    ASSERT_TRUE(registration);
    // Requests made while the calendar opened are dropped here, so the count at the end covers the
    // login and what follows it.
    at(0).clearCaptured();
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*registration));
    // The trade login state of the moment the delay ends is the one used.
    trade->loggedIn = true;
    // At 0.4 seconds the trade login is on and no page may be there yet. It is turned off before
    // the remaining 0.1 brings the total to 0.5, so the login page below proves that the state was
    // read at the end of the delay; read earlier, it would have led to xgsg.html.
    clock().advance(0.4);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(tradePage());
    trade->loggedIn = false;
    clock().advance(0.1);
    platform::RunLoop::main().runOnce();
    auto page = tradePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, "trade/views/ptjy/login/login.html");
    EXPECT_EQ(page->jsCommands_onLoad, (std::vector<std::string>{R"(jumpToView("UQ_JY_XGSG","");)"}));
    EXPECT_FALSE(page->bShowRefreshItem);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_FALSE(navigation->navigationBarHidden());
    // The upload may still be under way when the trade page opens, so the replies are awaited
    // before the requests are counted.
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The watch-list went up after the registration.
    size_t uploads = 0;
    // The comparison gives true or false and adds 1 or 0. An exact count of 1 also rules out a
    // second upload.
    for (const auto& r : at(0).capturedRequests()) uploads += r.path.starts_with("/api/system/favor/add/");
    EXPECT_EQ(uploads, 1u);
}

TEST_F(CalendarScreenTest, WithAnAccountTheTradePageOpensAtOnceByTheTradeLogin) {
    // With an account the button skips registration, which would otherwise come on top first.
    signIn("13912345678");
    auto calendar = openCalendar();
    settle();
    struct Case {
        bool loggedIn;
        const char* page;
        // Without a trade login the login page is given a script that names where to go on to; the
        // subscription page itself is opened directly and needs none.
        std::vector<std::string> scripts;
    };
    for (const Case& c : {Case{false, "trade/views/ptjy/login/login.html", {R"(jumpToView("UQ_JY_XGSG","");)"}},
                          Case{true, "trade/views/ptjy/xgsg/xgsg.html", {}}}) {
        SCOPED_TRACE(c.page);
        trade->loggedIn = c.loggedIn;
        ASSERT_TRUE(drive::tap(*calendar->yjsgButton));
        // One turn of the run loop is enough here. The clock is not advanced, unlike the half
        // second needed after a registration.
        platform::RunLoop::main().runOnce();
        auto page = tradePage();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->fileName, c.page);
        EXPECT_EQ(page->jsCommands_onLoad, c.scripts);
        // Returns to the same calendar, so the second tap starts from the same stack and the first
        // trade page cannot be mistaken for the second.
        navigation->popToViewController(calendar.get(), false);
        platform::RunLoop::main().runOnce();
    }
}

TEST_F(CalendarScreenTest, FollowMeOpensTheRulePageOfTheBundle) {
    testsupport::ScopedClasses classes;
    // The calendar finds its rule page by class name, so a factory is registered under that name
    // before the tap. The registration lasts as long as classes does, which must therefore outlive
    // the tap.
    classes.add(UQ_NewStockNewsViewController::kFollowMeClass, [] { return RulePage::create(); });
    auto calendar = openCalendar();
    settle();
    ASSERT_TRUE(drive::tap(*calendar->followMeButton));
    platform::RunLoop::main().runOnce();
    // The cast is to the base class and would accept other web pages; the class name checked below
    // shows that it is the registered one.
    auto page = std::dynamic_pointer_cast<NUV_BaseWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->className(), "RulePage");
    EXPECT_EQ(page->fileName, "trade/views/ptjy/xgsg/dxgz.html");
    EXPECT_FALSE(page->bShowRefreshItem);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
}

TEST_F(CalendarScreenTest, TheBarTakesTheMarketColourOverTheCalendarAndItsDetailAndIsGivenBackOnLeaving) {
    auto bar = navigation->navigationBar();
    // Gives an empty string both when no collector has painted the bar and when the collector has
    // no key, so the last check reads it as the bar being given back.
    auto paintedKey = [&]() -> std::string {
        auto painted = UQ_Skin::uq_backgroundImageFromColorCollector(*bar, ui::BarMetrics::Default);
        return painted ? painted->collectorKey().value_or("") : "";
    };
    auto calendar = openCalendar();
    settle();
    // The white title and the strip under the bar are written for the coloured bar.
    EXPECT_EQ(paintedKey(), "NavigationBar_Color_HQBackground");
    // The strip's titles and mark are those of the bar-coloured menus, which read on that bar.
    EXPECT_EQ(calendar->segmentView->selFontColor->collectorKey(), "News_SegmentFontColor_Sel");
    EXPECT_EQ(calendar->segmentView->norFontColor->collectorKey(), "News_SegmentFontColor_Nor");
    EXPECT_EQ(calendar->segmentView->fButtonLine_Color()->collectorKey(), "News_SegmentFontColor_Sel");

    ASSERT_TRUE(drive::tapRow(*calendar->subscriptionPage->tableView, platform::IndexPath::forRow(0, 0)));
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(std::dynamic_pointer_cast<UQ_SGDetailViewController>(navigation->topViewController()));
    EXPECT_EQ(paintedKey(), "NavigationBar_Color_HQBackground");
    // The first pop goes from the detail back to the calendar, which must keep the colour; the
    // second leaves the calendar itself and must clear it.
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(paintedKey(), "NavigationBar_Color_HQBackground");
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(paintedKey(), "");
}
