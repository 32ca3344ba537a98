// The card home page as the home tab: the cards the panel names in its order, their geometry, the live-news
// height rule, the rebuild on a skin switch, and the bar with its search field and unread badge.
#include "HomePageFixture.h"

#include "home/TavAdRollingView.h"
#include "home/TavCourseBannerRolView.h"
#include "home/TavRollingNoticeView.h"
#include "home/TavShortcutMenuModel.h"
#include "home/TavTitleHeaderView.h"
#include "messages/NUV_MessageNumManager.h"
#include "messages/NUV_MsgServicePushCountData.h"
#include "messages/NUV_MsgServicePushCountRes.h"
#include "messages/NUV_MsgServicePushListRes.h"
#include "messages/centre/UQ_MeMessageCenterController.h"
#include "net/ReceiverData.h"
#include "news/lists/TavMarketLiveNewsListViewController.h"
#include "platform/core/Clock.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PagedCarousel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/Input.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace hometest;
namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

namespace {

// Builds the page from card lists filed in the configuration store and checks the frames, timers
// and badge that result. A page takes the filed cards, the clock and the screen profile when its
// view is built, so a test sets these first and creates the page afterwards; cards filed later
// reach only the next page object. Tests that need navigation or the station use showHome, while
// pure layout tests create a bare page and call view(). expectTouching looks at home, so a test
// with a page of its own has to point home at it. Replies for the badge are passed directly to the
// receiver method, which lets a test choose their order.
class HomePageTest : public HomePageFixture {
protected:
    // Each placed card starts where the one above ends; the content ends 10 below the last.
    void expectTouching() const {
        // y is the end of the card above. With a 344-point card followed by a 232-point one, the
        // second must start at 344 and the content must end at 344 + 232 + 10 = 586. Without cards
        // the height is plain 0, with no margin added.
        double y = 0;
        for (const auto& c : home->placedCards()) {
            EXPECT_DOUBLE_EQ(c->frame().origin.y, y);
            y = c->frame().maxY();
        }
        EXPECT_DOUBLE_EQ(home->scrollView_->contentSize().height, home->placedCards().empty() ? 0 : y + 10);
    }
    // Gives a braced list a type, which the EXPECT_EQ macro can't deduce by itself, and the call's
    // parentheses keep the commas from splitting the macro's arguments.
    std::vector<std::shared_ptr<ui::View>> cards(std::initializer_list<std::shared_ptr<ui::View>> list) const {
        return list;
    }
};

TEST_F(HomePageTest, TheStationsSixCardsStackInPanelOrderAsTheHomeTab) {
    showHome();
    EXPECT_EQ(home->placedCards(),
              cards({home->card(HomeCardKind::ShortcutMenu).view, home->card(HomeCardKind::AdBanner).view,
                     home->card(HomeCardKind::NewsLive).view, home->card(HomeCardKind::News).view,
                     home->card(HomeCardKind::Course).view, home->card(HomeCardKind::BottomShortcutMenu).view}));
    expectTouching();
    // The grid's height is read from the view because it depends on the station's menu; the rest
    // is fixed. 64 is where the header ends (25 + 39) and 35 is the notice under the grid.
    const double grid = home->shortcutMenuView_->fMenuViewHeight;
    EXPECT_DOUBLE_EQ(home->card(HomeCardKind::ShortcutMenu).view->frame().size.height, 64 + grid + 35);
    EXPECT_DOUBLE_EQ(home->shortcutCardFullHeight(), 64 + grid + 35);
    // The notice starts where the grid ends and keeps 15 points free on both sides: 375 - 30 =
    // 345.
    EXPECT_EQ(home->rollingNoticeView->frame(), platform::Rect(15, 64 + grid, 345, 35));
    EXPECT_TRUE(home->rollingNoticeView->isRolling());
    // The carousels at 375 points.
    EXPECT_NEAR(home->adRollingView->frame().size.height, 139.86, 1e-9);
    // The advert card is 89 points taller than its carousel (228.86 - 139.86), the course card
    // further down 99 (333.86 - 234.86). These heights are fractions, hence the small tolerance.
    EXPECT_NEAR(home->card(HomeCardKind::AdBanner).view->frame().size.height, 228.86, 1e-9);
    EXPECT_NEAR(home->courseRollingView->frame().size.height, 234.86, 1e-9);
    EXPECT_NEAR(home->card(HomeCardKind::Course).view->frame().size.height, 333.86, 1e-9);
    EXPECT_DOUBLE_EQ(home->card(HomeCardKind::News).view->frame().size.height, 344);
    EXPECT_DOUBLE_EQ(home->card(HomeCardKind::BottomShortcutMenu).view->frame().size.height, 232);
    // The two buttons and their gaps fill the width exactly: 15 + 165 + 15 + 165 + 15 = 375.
    EXPECT_EQ(home->bottomButton0->frame(), platform::Rect(15, 25, 165, 105));
    EXPECT_EQ(home->bottomButton1->frame(), platform::Rect(195, 25, 165, 105));
    // The headers: tags 0..5, those of the two news cards clickable.
    const std::vector<std::shared_ptr<TavTitleHeaderView>> headers = {
        home->card(HomeCardKind::ShortcutMenu).header, home->card(HomeCardKind::AdBanner).header,
        home->card(HomeCardKind::NewsLive).header,     home->card(HomeCardKind::News).header,
        home->card(HomeCardKind::Course).header,       home->card(HomeCardKind::BottomShortcutMenu).header};
    for (size_t i = 0; i < headers.size(); ++i) {
        ASSERT_TRUE(headers[i]) << i;
        EXPECT_EQ(headers[i]->tag(), int64_t(i));
        // A header is placed in its own card's coordinates, so the frame is the same whatever the
        // card's position on the page.
        EXPECT_EQ(headers[i]->frame(), platform::Rect(0, 25, 375, 39));
    }
    // The grid ends with the customise button.
    ASSERT_FALSE(home->shortcutMenuView_->dataArray.empty());
    EXPECT_EQ(home->shortcutMenuView_->dataArray.back()->funDic["functionCode"], Value("UQ_SM_ZDY"));
}

TEST_F(HomePageTest, ThePanelDecidesWhichCardsShowAndWhere) {
    struct Case {
        const char* name;
        ValueArray panel;
        // A function and not a finished list, because the views to compare with exist only once
        // the case's page has been built.
        std::function<std::vector<std::shared_ptr<ui::View>>(const TavHomePageViewController&)> expected;
    };
    // The clock stands at 2 March, so an advert ending on 1 March is over and its card is left
    // out, with no gap between its neighbours. A kind has one card at most: News, Course, News
    // gives Course, News.
    const std::vector<Case> cases = {
        {"web entries build nothing",
         {card("EmbedWeb"), card("NewsLive"), card("AdBanner", {advert("a", "2026-03-01", "2026-03-05")})},
         [](const auto& p) {
             return std::vector{p.card(HomeCardKind::NewsLive).view, p.card(HomeCardKind::AdBanner).view};
         }},
        {"all adverts ended",
         {card("News"), card("AdBanner", {advert("a", "2020-01-01", "2026-03-01")}), card("Course")},
         [](const auto& p) {
             return std::vector{p.card(HomeCardKind::News).view, p.card(HomeCardKind::Course).view};
         }},
        {"a kind listed twice shows at its later place",
         {card("News"), card("Course"), card("News")},
         [](const auto& p) {
             return std::vector{p.card(HomeCardKind::Course).view, p.card(HomeCardKind::News).view};
         }},
        {"no panel", {}, [](const auto&) { return std::vector<std::shared_ptr<ui::View>>{}; }},
    };
    showHome();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fileCards(c.panel);
        auto page = TavHomePageViewController::create();
        // expectTouching and the check after the loop both read home, so it has to follow the page
        // under test.
        home = page;
        // Pushing makes the page build its cards; before that there is nothing placed to compare.
        homeNavigation()->pushViewController(page, false);
        EXPECT_EQ(page->placedCards(), c.expected(*page));
        expectTouching();
        homeNavigation()->popViewControllerAnimated(false);
    }
    // home is still the page of the last case, whose panel was empty. Asking for a card that was
    // not built must give an empty entry and not fail.
    EXPECT_FALSE(home->card(HomeCardKind::AdBanner).view);
}

TEST_F(HomePageTest, NoPanelLeavesAnEmptyScrollViewAndTheRequestsStillGoOut) {
    // An empty list differs from no argument: without one, showHome would file the station's
    // cards.
    showHome(ValueArray{});
    EXPECT_TRUE(home->placedCards().empty());
    ASSERT_TRUE(home->scrollView_);
    EXPECT_EQ(home->scrollView_->contentSize().height, 0);
    advanceAndWaitForReplies();
    EXPECT_GE(captured("/api/msg-service/get_count_push_sms"), 1u);
    EXPECT_GE(captured("/api/msg-service/get_num_push_sms"), 1u);
}

TEST_F(HomePageTest, AnAdvertOfTodayShowsUntilMidnight) {
    showHome();
    fileCards({card("AdBanner", {advert("today", "2026-03-02", "2026-03-02")})});
    // A new page for each time of day, since a page already built would keep the card it had.
    // Reading view() is enough to build it, without any navigation.
    auto build = [&] {
        auto page = TavHomePageViewController::create();
        page->view();
        return page->card(HomeCardKind::AdBanner).view != nullptr;
    };
    clock().setLocal(2026, 3, 2, 0, 0, 1);
    EXPECT_TRUE(build());
    clock().setLocal(2026, 3, 2, 23, 59, 59);
    EXPECT_TRUE(build());
    // The end day counts in full. With 2026-03-02 as start and end, 23:59:59 on that day still
    // shows the card and the first second of the 3rd doesn't. Comparing with midnight at the start
    // of the end day would hide it from 00:00:01.
    clock().setLocal(2026, 3, 3, 0, 0, 0);
    EXPECT_FALSE(build());
}

TEST_F(HomePageTest, TheLiveNewsCardFollowsItsList) {
    showHome();
    auto table = home->marketLiveNewsVC->tableview;
    ASSERT_TRUE(table);
    // The card is the list's content plus 65, rounded up, and never less than 345, which is 280 +
    // 65. So 200 gives 345, and 500.3 gives 565.3 and then 566. The last value follows a taller
    // one to show that the card shrinks again.
    for (auto [content, height] : {std::pair{200.0, 345.0}, {500.3, 566.0}, {280.0, 345.0}}) {
        // The card must react to the new content size at once; no run-loop turn comes between this
        // and the checks.
        table->setContentSize(platform::Size(375, content));
        EXPECT_DOUBLE_EQ(home->card(HomeCardKind::NewsLive).view->frame().size.height, height) << content;
        EXPECT_DOUBLE_EQ(home->card(HomeCardKind::News).view->frame().origin.y,
                         home->card(HomeCardKind::NewsLive).view->frame().maxY());
        expectTouching();
    }
    // The rows' lines run under the header's hairline, inset alike from both edges (once the list's rows came).
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            table->layoutIfNeeded();
            return !table->visibleCells().empty();
        },
        testsupport::kRealTimeWait));
    table->setContentSize(platform::Size(375, 200));
    platform::RunLoop::main().runOnce();
    const platform::Rect hairline = home->card(HomeCardKind::NewsLive).header->separateLine->frame();
    const auto cells = table->visibleCells();
    ASSERT_FALSE(cells.empty());
    for (const auto& cell : cells)
        for (const auto& line : {table->separatorInset(), cell->separatorInset()}) {
            EXPECT_EQ(line.left, hairline.minX());
            // The right inset is measured from the right edge, so it is taken from the width of
            // 375 before it meets the hairline's maxX.
            EXPECT_EQ(375 - line.right, hairline.maxX());
        }
}

// The card lists are laid out at their full height, so they have nothing to scroll themselves: a stroke that starts
// on one moves the page, wherever on the card the finger comes down, and leaves the list where it was.
TEST_F(HomePageTest, AStrokeStartingOnACardsListScrollsThePage) {
    showHome();
    auto table = home->marketLiveNewsVC->tableview;
    ASSERT_TRUE(table);
    // The rows arrive in real time and not on the test clock, so the loop keeps laying out the
    // table until some are visible. A stroke on an empty list would not show that its rows let the
    // page scroll.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            table->layoutIfNeeded();
            return !table->visibleCells().empty();
        },
        testsupport::kRealTimeWait));
    auto& page = *home->scrollView_;
    struct Case {
        const char* where;
        std::function<std::shared_ptr<ui::View>()> view;
    };
    for (const Case& c :
         {Case{"live-news list", [&] { return std::static_pointer_cast<ui::View>(table); }},
          Case{"live-news card header",
               [&] { return std::static_pointer_cast<ui::View>(home->card(HomeCardKind::NewsLive).header); }},
          Case{"advert carousel", [&] { return home->card(HomeCardKind::AdBanner).view; }}}) {
        // The page first brings the view's top third on screen, then the finger comes down there.
        auto view = c.view();
        ASSERT_TRUE(view) << c.where;
        const platform::Rect inPage = view->convertRectToView(view->bounds(), &page);
        // Leaves the view's top 100 points below the top of the page's visible part. A view closer
        // than that to the page's start would need a negative offset, so 0 is used instead.
        page.setContentOffset({0, std::max(0.0, inPage.minY() - 100)}, false);
        // Taken after the scroll, which has moved the view within the window; the rectangle from
        // before would put the finger in the wrong place.
        const platform::Rect inWindow = view->convertRectToView(view->bounds(), nullptr);
        const double before = page.contentOffset().y;
        // The finger lands 30 points inside the view, but no higher than 120 in the window. The
        // 150 is given as a change of the content offset, so the page's offset is expected to grow
        // by it.
        ui::drive::dragContentAt(window, {inWindow.midX(), std::max(inWindow.minY() + 30, 120.0)}, {0, 150}, false);
        platform::RunLoop::main().runOnce();
        EXPECT_NEAR(page.contentOffset().y, before + 150, 1) << c.where;
        EXPECT_EQ(table->contentOffset().y, 0) << c.where;
    }
}

TEST_F(HomePageTest, ServiceButtonsScaleFromThe375PointDesign) {
    fileCards(
        {card("BottomShortcutMenu", {serviceItem("意见反馈", "NUV_Feedback"), serviceItem("客服热线", "UQ_KeFu")})});
    struct Case {
        platform::ScreenProfile screen;
        platform::Rect left, right;
    };
    // The width is shared after three gaps of 15: (320 - 45) / 2 = 137.5 and (414 - 45) / 2 =
    // 184.5. The height grows with a wider screen, 105 × 414 / 375 = 115.92 cut to 115, but stays
    // at 105 on the narrower one.
    for (const auto& c : {Case{ui::ScreenProfiles::iPhone5(), {15, 25, 137.5, 105}, {167.5, 25, 137.5, 105}},
                          Case{ui::ScreenProfiles::iPhonePlus(), {15, 25, 184.5, 115}, {214.5, 25, 184.5, 115}}}) {
        // Has to be in force before the page is created, and lasts until the end of this pass.
        ui::ScopedScreenProfile profile(c.screen);
        auto page = TavHomePageViewController::create();
        page->view();
        ASSERT_TRUE(page->bottomButton1);
        EXPECT_EQ(page->bottomButton0->frame(), c.left);
        EXPECT_EQ(page->bottomButton1->frame(), c.right);
    }
    // With one item the card shows the one button.
    fileCards({card("BottomShortcutMenu", {serviceItem("意见反馈", "NUV_Feedback")})});
    auto page = TavHomePageViewController::create();
    page->view();
    EXPECT_TRUE(page->bottomButton0);
    EXPECT_FALSE(page->bottomButton1);
    EXPECT_EQ(page->bottomBgView->subviews().size(), 1u);
}

TEST_F(HomePageTest, ASkinSwitchRebuildsFromTheFiledCardsAndStopsTheOldTimers) {
    showHome();
    // Keeps hold of the old views. After the switch home points to the new ones, and only through
    // these pointers can the test see that the old timers have stopped.
    auto notice = home->rollingNoticeView;
    auto adverts = home->adRollingView->pageFlowView;
    auto courses = home->courseRollingView->pageFlowView;
    ASSERT_TRUE(adverts->isTurning());
    // A newer configuration shows only on the next page object.
    fileCards({card("News")});
    switchSkin("NIGHT");
    EXPECT_FALSE(notice->isRolling());
    EXPECT_FALSE(adverts->isTurning());
    EXPECT_FALSE(courses->isTurning());
    EXPECT_NE(home->rollingNoticeView, notice);
    EXPECT_TRUE(home->rollingNoticeView->isRolling());
    // One card is filed by now, yet six are placed: the rebuild uses the cards this page object
    // took when it was first built.
    EXPECT_EQ(home->placedCards().size(), 6u);
    expectTouching();
    EXPECT_EQ(home->scrollView_->superview(), home->view());
    // The old live list no longer moves the card.
    EXPECT_EQ(home->childViewControllers().size(), 2u);
}

// --- The bar
// -----------------------------------------------------------------------------------------------------------

TEST_F(HomePageTest, TheDateLabelShowsTheDayAndItsWeekday) {
    // Set before the page loads, because the label gets its text then. 3 March 2026 is a Tuesday.
    clock().setLocal(2026, 3, 3, 9, 0, 0);
    showHome();
    auto label = std::dynamic_pointer_cast<ui::Label>(home->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "03.03 星期二");
    EXPECT_EQ(TavHomePageViewController::getWeekDayFromDate(platform::Clock::now()), "星期二");
}

TEST_F(HomePageTest, TheSearchFieldAndFixedSpaceScaleWithTheScreen) {
    struct Case {
        platform::ScreenProfile screen;
        double x, width, space;
    };
    // Up to 375 points the field starts at 25 and takes what is left after 158: 320 - 158 = 162
    // and 375 - 158 = 217. At 414 the fixed parts grow by 414 / 375 and lose their fraction: 25
    // becomes 27, 158 becomes 174, which leaves 240, and the space of 15 becomes 16.
    for (const auto& c :
         {Case{ui::ScreenProfiles::iPhone5(), 25, 162, 15}, Case{ui::ScreenProfiles::iPhone8(), 25, 217, 15},
          Case{ui::ScreenProfiles::iPhonePlus(), 27, 240, 16}}) {
        ui::ScopedScreenProfile profile(c.screen);
        auto page = TavHomePageViewController::create();
        page->view();
        auto field = page->navTitleView_;
        ASSERT_TRUE(field);
        EXPECT_EQ(field->frame(), platform::Rect(c.x, 0, c.width, 30)) << c.screen.width;
        const auto& items = page->navigationItem()->rightBarButtonItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0], page->msgButtonItem);
        EXPECT_EQ(items[1]->width(), c.space);
    }
}

TEST_F(HomePageTest, TheSearchFieldOpensTheStockSearch) {
    showHome();
    auto button = std::dynamic_pointer_cast<ui::Button>(home->navTitleView_->viewWithTag(153));
    ASSERT_TRUE(button);
    EXPECT_TRUE(ui::drive::tap(*button));
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(recorded("home001"));
    // The search is opened by the main controller and not pushed by the page, so that is where it
    // is looked for.
    EXPECT_TRUE(main->keyBoardVC);
}

TEST_F(HomePageTest, TheBadgeSumsEachTypesUnreadWhicheverReplyComesFirst) {
    showHome();
    // A reply of the list request, which feeds type 3. The total travels as text.
    auto list = [](const char* total) {
        auto res = NUV_MsgServicePushListRes::create();
        res->total_num = total;
        auto reply = ReceiverData::create();
        reply->data = res;
        return reply;
    };
    // A reply of the count request, which feeds type 2. Its total sits in an entry of the sms
    // list, not on the reply itself.
    auto count = [](const char* total) {
        auto res = NUV_MsgServicePushCountRes::create();
        auto entry = NUV_MsgServicePushCountData::create();
        entry->total_num = total;
        res->sms.emplace({entry});
        auto reply = ReceiverData::create();
        reply->data = res;
        return reply;
    };
    auto& reads = NUV_MessageNumManager::getInstance();
    struct Case {
        const char *listTotal, *countTotal;
        int64_t readType3, readType2, afterFirstOfList, badge;
    };
    // A type's unread number is its total less what was read, and never below 0. First case: 5 - 3
    // = 2 for type 3 and 2 - 0 = 2 for type 2, so 4. Second case: 5 - 7 counts as 0 and 1 - 0 = 1,
    // so 1. Without the floor the second badge would be -1.
    for (const auto& c : {Case{"5", "2", 3, 0, 2, 4}, Case{"5", "1", 7, 0, 0, 1}}) {
        reads.saveNum(c.readType3, 3);
        reads.saveNum(c.readType2, 2);
        for (bool listFirst : {true, false}) {
            // A round from a cleared badge: each type keeps its count until its own reply replaces it.
            home->msgButtonClick();
            // The click has also opened the message centre, so the page is brought back to the
            // front for the next round.
            homeNavigation()->popToRootViewControllerAnimated(false);
            home->sendMessageCenterRequest();
            if (listFirst) {
                home->URLDataReceiverDidFinish(list(c.listTotal));
                // Type 2 has had no reply in this round. If the click had left its old count in
                // place, the second round's number would be too high here.
                EXPECT_EQ(home->badgeView->count(), c.afterFirstOfList);
                home->URLDataReceiverDidFinish(count(c.countTotal));
            } else {
                home->URLDataReceiverDidFinish(count(c.countTotal));
                home->URLDataReceiverDidFinish(list(c.listTotal));
            }
            EXPECT_EQ(home->badgeView->count(), c.badge) << c.listTotal << " " << c.countTotal << " " << listFirst;
            EXPECT_EQ(home->totalMessageNum, c.badge);
        }
    }
    // A refusal changes nothing.
    home->sendMessageCenterRequest();
    auto refused = list("9");
    // Changes the payload already inside the reply. Had it been accepted, 9 less the 7 read would
    // give type 3 a count of 2 and the badge 3 in place of 1.
    refused->dataAs<NUV_MsgServicePushListRes>()->errCode = 1;
    home->URLDataReceiverDidFinish(refused);
    EXPECT_EQ(home->badgeView->count(), 1);
}

TEST_F(HomePageTest, TheStationsCountsReachTheBadgeAndTheButtonClearsIt) {
    showHome();
    advanceAndWaitForReplies();
    // Without a user both requests carry the identifier of "0".
    EXPECT_TRUE(NUV_SettingManager::shareInstance()->sIdentifierId().empty());
    ASSERT_GE(captured("/api/msg-service/get_count_push_sms"), 1u);
    // The exact number belongs to the station, so the test asks only for a badge above 0 that is
    // visible, which the tap below then has to clear.
    EXPECT_GT(home->badgeView->count(), 0);
    EXPECT_FALSE(home->badgeView->circle()->hidden());
    EXPECT_TRUE(ui::drive::tap(*home->messageBtn));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(home->badgeView->count(), 0);
    // The page's total is kept apart from the badge's own count, so both have to be back at 0.
    EXPECT_EQ(home->totalMessageNum, 0);
    EXPECT_TRUE(recorded("home002"));
    auto centre = std::dynamic_pointer_cast<UQ_MeMessageCenterController>(homeNavigation()->topViewController());
    ASSERT_TRUE(centre);
    EXPECT_TRUE(centre->hidesBottomBarWhenPushed());
}

} // namespace
