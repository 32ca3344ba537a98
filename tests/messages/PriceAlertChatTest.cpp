// The price-alert chat against the station: what it asks for and when, the frames of its rows, clearing, a row's
// stock, and what the station's faults leave behind.
#include "AlertChatFixture.h"

#include "messages/NUV_MessageContentData.h"
#include "messages/alerts/NUV_MessageDetailCell.h"
#include "messages/alerts/NUV_MessageDetailFrame.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quote.pb.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "widgets/NUV_ProgressHUD.h"

#include <gtest/gtest.h>

using namespace alertchattest;
using platform::Rect;
using platform::Value;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

class PriceAlertChatTest : public AlertChatFixture {
protected:
    static std::shared_ptr<ui::Button> clearButton(Chat& chat) {
        auto item = chat.navigationItem()->rightBarButtonItem();
        return item ? std::dynamic_pointer_cast<ui::Button>(item->customView()) : nullptr;
    }
    void tapClear(Chat& chat) {
        auto button = clearButton(chat);
        ASSERT_TRUE(button);
        ASSERT_TRUE(drive::tap(*button));
        settle();
    }
    static int64_t rows(Chat& chat) { return chat.msgTableView()->numberOfRowsInSection(0); }
};

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

} // namespace

// One line of "ABC" in the 13-point system font measures 19.5 x 15.6 in tests.
TEST(MessageDetailFrame, LaysOutARowForTheScreen) {
    struct Case {
        ui::ScreenProfile profile;
        double time, margin, icon, bubbleWidth;
    } cases[] = {
        {ui::ScreenProfiles::iPhone8(), 15, 10, 35, 375 - 20 - 15 - 35},
        {ui::ScreenProfiles::iPhonePlus(), 15 * 736.0 / 667, 11, 38, 414 - 22 - 15 * 736.0 / 667 - 38},
        {ui::ScreenProfiles::iPhone5(), 15, 10, 35, 320 - 20 - 15 - 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.width);
        ui::ScopedScreenProfile scoped(c.profile);
        auto message = NUV_MessageContentData::create();
        message->content = "ABC";
        auto frame = NUV_MessageDetailFrame::create();
        frame->setMsgData(message);
        expectNear(frame->timeFrame, Rect(0, 0, c.profile.width, c.time));
        expectNear(frame->chatFrame, Rect(6, 5, 19.5, 15.6));
        EXPECT_NEAR(frame->cellHeight, c.time + 25.6, 1e-9);
        expectNear(frame->headFrame, Rect(c.margin, c.time + 25.6 - c.icon, c.icon, c.icon));
        expectNear(frame->bubbleFrame, Rect(c.icon + 2 * c.margin, c.time + 3, c.bubbleWidth, 25.6));

        // A long text wraps inside the bubble's inset.
        message->content = std::string(200, 'x');
        frame->setMsgData(message);
        EXPECT_LE(frame->chatFrame.size.width, c.bubbleWidth - 12);
        EXPECT_GT(frame->chatFrame.size.height, 15.6 * 2);
        EXPECT_NEAR(frame->bubbleFrame.size.height, frame->chatFrame.size.height + 10, 1e-9);
    }
}

// The service reads the calendar year, also in the days where the week-based year differs.
TEST_F(PriceAlertChatTest, AsksForTenAlertsOfItsTypeAsOfNowAndShowsThem) {
    signIn(kUser);
    struct Case {
        int year, month, day, hour, minute;
        const char* time;
    } cases[] = {
        {2026, 3, 2, 10, 30, "2026-03-02 10:30"},
        {2026, 12, 31, 23, 59, "2026-12-31 23:59"},
        {2027, 1, 1, 0, 5, "2027-01-01 00:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        at(0).clearCaptured();
        clock().setLocal(c.year, c.month, c.day, c.hour, c.minute, 0);
        auto chat = open();
        ASSERT_EQ(at(0).capturedRequests(kContentPath).size(), 1u);
        // The count as a number, the identifier in the clear.
        auto body = bodies(kContentPath).back();
        EXPECT_EQ(body, Value::dictionary({{"identifier", kUser}, {"typeCode", "1"}, {"time", c.time}, {"num", 10}}));
        ASSERT_EQ(rows(*chat), 10);
        // Each row shows its message at the frames worked out for it.
        auto cell = std::dynamic_pointer_cast<NUV_MessageDetailCell>(
            chat->msgTableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
        ASSERT_TRUE(cell);
        const auto& frame = chat->msgFrames()[0];
        EXPECT_EQ(cell->chatLabel->text(), frame->msgData()->content.value_or("?"));
        EXPECT_EQ(cell->timeLabel->text(), frame->msgData()->time.value_or("?"));
        EXPECT_EQ(cell->bubbleView->frame(), frame->bubbleFrame);
        EXPECT_EQ(cell->frame().size.height, frame->cellHeight);
        EXPECT_TRUE(cell->bubbleView->image());
        navigation->popViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

TEST_F(PriceAlertChatTest, ALaterAnswerAppendsItsMessages) {
    signIn(kUser);
    auto chat = open();
    ASSERT_EQ(rows(*chat), 10);
    const auto first = chat->msgFrames();
    chat->sendMessageContentQueryReq("2026-03-02 10:30", 5);
    settle();
    ASSERT_EQ(rows(*chat), 15);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(chat->msgFrames()[i], first[i]);
}

// Only 1 means cleared, as text or number; any other answer keeps the rows and shows the service's message.
TEST_F(PriceAlertChatTest, ClearEmptiesTheChatOnlyWhenTheServiceSaysCleared) {
    signIn(kUser);
    struct Case {
        const char* answer;
        bool cleared;
        const char* message;
    } cases[] = {
        {R"({"errCode":"0","errMsg":"清空失败"})", false, "清空失败"},
        {R"({"errCode":"-1","errMsg":"用户未登录"})", false, "用户未登录"},
        {"<html>not json</html>", false, nullptr},
        {R"({"errCode":1})", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto chat = open();
        ASSERT_EQ(rows(*chat), 10);
        at(0).setFault(kClearPath, station::Fault::statusCode(200, c.answer).only(1));
        tapClear(*chat);
        EXPECT_EQ(rows(*chat), c.cleared ? 0 : 10);
        if (c.message) {
            EXPECT_TRUE(shown(c.message));
        }
        clock().advance(4);
        navigation->popViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    // The station's own answer, and what it then keeps.
    at(0).clearCaptured();
    auto chat = open();
    tapClear(*chat);
    EXPECT_EQ(rows(*chat), 0);
    EXPECT_EQ(bodies(kClearPath).back(),
              Value::dictionary({{"identifier", kUser}, {"typeCode", "1"}, {"time", "2026-03-02 10:30"}}));
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(rows(*open()), 0);
}

TEST_F(PriceAlertChatTest, WithoutAUserNothingIsSentAndTheUserIsAskedToRegister) {
    signIn("");
    auto chat = open();
    // The clear button in the bar's own title colour.
    EXPECT_EQ(clearButton(*chat)->currentTitleColor(), NUV_Skin::color("Gen_Label_Text_level1"));
    EXPECT_TRUE(shown("请先注册"));
    EXPECT_EQ(rows(*chat), 0);
    clock().advance(4);
    EXPECT_FALSE(shown("请先注册"));
    tapClear(*chat);
    EXPECT_TRUE(shown("请先注册"));
    EXPECT_TRUE(at(0).capturedRequests(kContentPath).empty());
    EXPECT_TRUE(at(0).capturedRequests(kClearPath).empty());
}

TEST_F(PriceAlertChatTest, ARowOpensItsStock) {
    signIn(kUser);
    auto chat = open();
    ASSERT_EQ(rows(*chat), 10);
    const auto message = chat->msgFrames()[2]->msgData();
    ASSERT_TRUE(drive::tapRow(*chat->msgTableView(), platform::IndexPath::forRow(2, 0)));
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->code(), message->stockCode.value_or("?"));
    EXPECT_EQ(detail->marketId(), std::stoll(message->marketId.value_or("-1")));
    ASSERT_TRUE(detail->reqStockData());
    EXPECT_EQ(detail->reqStockData()->stock_name(), message->stockName.value_or("?"));
    EXPECT_FALSE(detail->reqStockData()->stock_name().empty());
    EXPECT_EQ(detail->fsKLineVerDelegate().get(), static_cast<NUV_FSKLineVerViewControllerDelegate*>(chat.get()));
    EXPECT_FALSE(chat->msgTableView()->indexPathForSelectedRow());
    settle();
}

// A failed page or clear changes nothing the user sees and stops the indicator; the chat hears of a failed
// transport once, and a body that is no JSON reads as a failed answer without a message.
TEST_F(PriceAlertChatTest, StationFaultsLeaveTheChatAsItWas) {
    signIn(kUser);
    struct Case {
        const char* path;
        const char* name;
        station::Fault fault;
        int failures;
    } cases[] = {
        {kContentPath, "HTTP 500", station::Fault::statusCode(500), 1},
        {kContentPath, "dropped", station::Fault::dropConnection(), 1},
        {kContentPath, "stalled", station::Fault::stall(), 1},
        {kContentPath, "not JSON", station::Fault::malformedBody("<html>502 Bad Gateway</html>"), 0},
        {kClearPath, "HTTP 500", station::Fault::statusCode(500), 1},
        {kClearPath, "dropped", station::Fault::dropConnection(), 1},
        {kClearPath, "not JSON", station::Fault::malformedBody("<html>502 Bad Gateway</html>"), 0},
    };
    auto idle = [] { return NUV_ConnectionManager::connection()->connectionArray().empty(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.name);
        auto chat = open();
        ASSERT_EQ(rows(*chat), 10);
        at(0).setFault(c.path, c.fault);
        if (std::string(c.path) == kContentPath)
            chat->sendMessageContentQueryReq("2026-03-02 10:30", 10);
        else
            ASSERT_TRUE(drive::tap(*clearButton(*chat)));
        ASSERT_TRUE(waitOnClock(idle));
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(chat->failures, c.failures);
        EXPECT_EQ(rows(*chat), 10);
        ASSERT_TRUE(chat->indicator());
        EXPECT_FALSE(chat->indicator()->isAnimating());
        at(0).clearFaults();
        at(0).releaseStalls();
        navigation->popViewControllerAnimated(false);
        clock().advance(4);
        platform::RunLoop::main().runOnce();
    }
}
