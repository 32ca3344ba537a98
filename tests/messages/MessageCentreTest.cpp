// The message centre: what it asks for as it opens, its bars at each screen, the red dots from the lists' totals
// and the read counts, the tabs and the paging area kept in step, and the bin.
#include "MessageCentreFixture.h"

#include "foundation/NSString+NUV_ThreeDES.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "messages/NUV_MessageNumManager.h"
#include "messages/centre/UQ_MeMessageEmptyView.h"
#include "messages/centre/UQ_MeMessageGGController.h"
#include "messages/centre/UQ_MeMessageHDController.h"
#include "messages/centre/UQ_MeMessageXGController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace messagetest;
using platform::Value;
namespace ui = platform::ui;

namespace {

// Adds what the tests read and press again and again: the stored count of a type, whether a tab's
// dot is in place, the bin button and the answer to its alert. The button events go through
// sendActionsForControlEvents, so the controller's own wiring from button to action is under test
// too.
class MessageCentreTest : public MessageCentreFixture {
protected:
    static int64_t readCount(int64_t type) {
        return NUV_MessageNumManager::getInstance().readNumOfMessageCenterList(type);
    }
    // A dot counts as shown only while it hangs on the segment bar. A tab with no dot view and one
    // whose view was taken off the bar both read as not shown, so the tests need not care which
    // way the controller hides it.
    static bool dotShown(UQ_MeMessageCenterController& centre, int64_t tab) {
        auto dot = centre.roundViewAt(tab);
        return dot && dot->superview() == centre.segmentView_;
    }
    void tapBin(UQ_MeMessageCenterController& centre) {
        centre.deleteButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    // The bin's alert answered with its right button.
    void confirm() {
        // ASSERT_TRUE in a void helper returns from the helper only. With no alert on screen the
        // failure is recorded here and the calling test runs on.
        auto alert = alertOnScreen();
        ASSERT_TRUE(alert);
        auto button = std::dynamic_pointer_cast<ui::Button>(alert->viewWithTag(NUV_AlertView::kRightButtonTag));
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        settle();
        clock().advance(1); // the alert animates out
    }
};

TEST_F(MessageCentreTest, OpeningAsksTheFirstPageOfEachTabAndLaysOutItsBarsOnEachScreen) {
    // Nobody is signed in here, and the identifier then expected in each body is the encrypted
    // text "0", not an encrypted empty string.
    const std::string loggedOut = NUV_ThreeDES::encode3DesStr("0").value();
    const struct {
        ui::ScreenProfile profile;
        double barHeight, statusBar;
    } cases[] = {
        {ui::ScreenProfiles::iPhone5(), 36, 20},
        {ui::ScreenProfiles::iPhone8(), 36, 20},
        {ui::ScreenProfiles::iPhonePlus(), 39, 20},
        {ui::ScreenProfiles::iPhoneX(), 36, 44},
    };
    for (const auto& c : cases) {
        ui::ScopedScreenProfile scoped(c.profile);
        // The window is resized while the scoped profile is in force and before the centre opens,
        // since the frames below are worked from that profile's width and height.
        window->setFrame(ui::Screen::main().bounds());
        const double w = c.profile.width, h = c.profile.height;
        // Width and height are packed into one number so that a failure names its screen: 320 by
        // 568 traces as 320568.
        SCOPED_TRACE(w * 1000 + h);
        // The captured bodies add up over the turns of the loop, so each turn looks only at those
        // past this mark.
        const size_t before = bodies().size();
        auto centre = openCentre();
        auto asked = bodies();
        ASSERT_EQ(asked.size(), before + 3);
        // The types stand in tab order: tab 0 asks for type 3, tab 1 for type 2 and tab 2 for type
        // 8. The requests have to go out in that order too.
        const char* types[] = {"3", "2", "8"};
        for (size_t i = 0; i < 3; ++i) {
            const Value& body = asked[before + i];
            EXPECT_EQ(body["typeCode"], Value(types[i]));
            EXPECT_EQ(body["start"], Value("0"));
            EXPECT_EQ(body["num"], Value("10"));
            EXPECT_EQ(body["identifier"], Value(loggedOut));
        }
        // Worked for a 320 by 568 screen with a bar of 36: the bar ends at -0.5 + 36 = 35.5, the
        // line starts there, the pages start at 37.5 and are 568 - 20 - 44 - 37.5 = 466.5 high.
        const auto bar = centre->segmentView_->frame();
        EXPECT_EQ(bar, platform::Rect(0, -0.5, w, c.barHeight));
        EXPECT_EQ(centre->breakLineSegToScrView_->frame(), platform::Rect(0, bar.maxY(), w, 1));
        const double top = bar.maxY() + 2;
        EXPECT_EQ(centre->scrollView_->frame(), platform::Rect(0, top, w, h - c.statusBar - 44 - top));
        EXPECT_EQ(centre->scrollView_->contentSize().width, 3 * w);
        for (int64_t tab = 0; tab < 3; ++tab) EXPECT_EQ(centre->listAt(tab)->view()->frame().origin.x, double(tab) * w);
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

TEST_F(MessageCentreTest, NewMessagesDotTheirTabsExceptTheOpeningOneUntilTheTabIsSelected) {
    // The sign-in has to come before the centre opens, because the counts are stored per user and
    // the opening compares the totals with this user's.
    signIn("13800000000");
    auto centre = openCentre();
    // Every list found 25 where none had been shown: dots on the other two tabs, the totals kept.
    EXPECT_FALSE(dotShown(*centre, 0));
    EXPECT_TRUE(dotShown(*centre, 1));
    EXPECT_TRUE(dotShown(*centre, 2));
    for (int64_t type : {3, 2, 8}) EXPECT_EQ(readCount(type), 25);
    const double w = centre->view()->frame().size.width;
    // The dots sit 20 to the right of the half and the three-quarter mark of the width: on a view
    // 320 wide at x 180 and 260.
    EXPECT_EQ(centre->ggRoundView()->frame(), platform::Rect(w * 0.5 + 20, 5, 6, 6));
    EXPECT_EQ(centre->hdRoundView()->frame(), platform::Rect(w * 0.75 + 20, 5, 6, 6));
    EXPECT_EQ(centre->ggRoundView()->backgroundColor(), NUV_HexToUIColor::nuv_colorWithHexString("F64851"));

    // Half a page changes no tab; past it the tab follows, its dot goes and the other stays.
    centre->scrollView_->setContentOffset({w / 2, 0}, false);
    EXPECT_EQ(centre->segmentView_->nCurrSelectIndex, 0);
    EXPECT_TRUE(dotShown(*centre, 1));
    centre->scrollView_->setContentOffset({w / 2 + 1, 0}, false);
    EXPECT_EQ(centre->segmentView_->nCurrSelectIndex, 1);
    // The offset was set to w / 2 + 1 and reads back as w, so the change of tab also moves the
    // paging area to the page's edge.
    EXPECT_EQ(centre->scrollView_->contentOffset().x, w);
    EXPECT_FALSE(dotShown(*centre, 1));
    EXPECT_TRUE(dotShown(*centre, 2));

    // The opening tab stays 0: a refresh of the announcements with news dots the tab on screen.
    NUV_MessageNumManager::getInstance().saveNum(3, 2);
    // saveNum takes the count first and the type second: the call above puts type 2 back to 3, and
    // the 25 found by this refresh then reads as news.
    centre->ggDetailController->pullDownRefreshAction();
    settle();
    EXPECT_TRUE(dotShown(*centre, 1));
    // This goes the other way round: the bar is told to select, and the paging area has to follow
    // it.
    centre->segmentView_->setSegmentControlSelectIndex(2);
    EXPECT_FALSE(dotShown(*centre, 2));
    EXPECT_EQ(centre->scrollView_->contentOffset().x, 2 * w);

    // Nothing new on the server: no dot on opening again.
    navigation->popToRootViewControllerAnimated(false);
    // Types 3 and 8 still hold the 25 of the first opening and the totals have not grown, so tabs
    // 0 and 2 get no dot. Tab 1 is the opening one here and gets none in either case.
    centre = openCentre(1);
    for (int64_t tab = 0; tab < 3; ++tab) EXPECT_FALSE(dotShown(*centre, tab)) << tab;
    EXPECT_EQ(centre->scrollView_->contentOffset().x, w);

    // Opened on the announcements: their news dots the others only.
    for (int64_t type : {3, 2, 8}) NUV_MessageNumManager::getInstance().saveNum(0, type);
    navigation->popToRootViewControllerAnimated(false);
    centre = openCentre(1);
    EXPECT_TRUE(dotShown(*centre, 0));
    EXPECT_FALSE(dotShown(*centre, 1));
    EXPECT_TRUE(dotShown(*centre, 2));
}

TEST_F(MessageCentreTest, TheBinWithoutAPhoneNumberAsksForRegistrationAndClearsNothing) {
    auto centre = openCentre();
    tapBin(*centre);
    EXPECT_TRUE(showing("请先注册手机号"));
    EXPECT_FALSE(alertOnScreen());
    EXPECT_TRUE(bodies(kClearPath).empty());
}

TEST_F(MessageCentreTest, TheBinClearsTheTabOnScreenAfterConfirmationAndResetsItsCountLater) {
    signIn("13800000000");
    auto centre = openCentre();
    // The bin works on the tab selected when it is tapped, so the selection comes first. Tab 2
    // makes the clear request carry type 8.
    centre->segmentView_->setSegmentControlSelectIndex(2);
    tapBin(*centre);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 200002);
    EXPECT_TRUE(shelltest::findLabel(alert, "确定清空所有信息?"));
    confirm();

    auto cleared = bodies(kClearPath);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0]["typeCode"], Value("8"));
    EXPECT_EQ(cleared[0]["identifier"], Value(NUV_ThreeDES::encode3DesStr("13800000000").value()));
    auto& activities = *centre->hdDetailController;
    // A cleared list drops its rows, hides its table and shows the empty view in its place; the
    // other two lists keep the ten rows they had.
    EXPECT_EQ(rows(activities), 0u);
    EXPECT_TRUE(activities.listTableview()->hidden());
    EXPECT_FALSE(activities.emptyView()->hidden());
    EXPECT_EQ(rows(*centre->xiGuDetailController), 10u);
    EXPECT_EQ(rows(*centre->ggDetailController), 10u);
    // The count goes to 0 three seconds after the reply, not before; the other types keep theirs.
    clock().advance(1.9);
    // confirm() has already spent one second, so the clock stands at 1 + 1.9 = 2.9 seconds here,
    // and the next 0.2 takes it to 3.1, past the three.
    EXPECT_EQ(readCount(8), 25);
    clock().advance(0.2);
    EXPECT_EQ(readCount(8), 0);
    EXPECT_EQ(readCount(2), 25);
}

TEST_F(MessageCentreTest, ARefusedClearKeepsTheRowsAndSaysSo) {
    signIn("13800000000");
    auto centre = openCentre();
    // The refusal comes with status 200 and an error code in the body, so only reading the reply
    // can tell it from a success.
    at(0).setFault(kClearPath, station::Fault::statusCode(200, R"({"errCode":"3","errMsg":"稍后再试"})"));
    // The list is called as the receiver of the alert's answer, with an alert made on the spot
    // that carries just the clear tag. No alert has to be opened on screen for that.
    centre->xiGuDetailController->alertViewOK(
        {}, *[&] {
            auto alert = NUV_AlertView::create();
            alert->setTag(MessageListScreen::kClearAlertTag);
            return alert;
        }());
    settle();
    // The notice is the app's own text and not the errMsg of the reply.
    EXPECT_TRUE(showing("清空失败，请重试"));
    EXPECT_EQ(rows(*centre->xiGuDetailController), 10u);
    // Four seconds is longer than the three after which a successful clear resets the count, so a
    // reset started by the refused reply would show in the next check.
    clock().advance(4);
    EXPECT_EQ(readCount(3), 25);
}

} // namespace
