/*
 * Drives the feedback chat screen as a user would and checks its rows, its layout and its way of
 * leaving. A test opens the chat through the fixture, types and sends, waits for the station's
 * answer, and then reads feedbackInfoArray_ and the cells of the table. The station keeps what was
 * sent, so seedHistory can fill it through one chat screen and a later one loads it as history.
 * The layout tests fill cells directly with records built by hand and compare their frames with
 * the heights the controller gives.
 */
#include "me/feedback/NUV_MeUserFeedbackViewController.h"

#include "me/MeBackTransition.h"
#include "me/feedback/FeedbackChatLayout.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "me/feedback/NUV_FeedbackTableViewCell.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Input.h"
#include "widgets/DesignScale.h"

#include "support/Pixels.h"

#include "FeedbackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using Chat = NUV_MeUserFeedbackViewController;
using Cell = NUV_FeedbackTableViewCell;
using design_scale::scaled;
using feedbacktest::repeated;
using platform::IndexPath;

class FeedbackChatTest : public feedbacktest::FeedbackFixture {
protected:
    // Opened, with its history in.
    std::shared_ptr<Chat> open() {
        // The qualified name is needed: this open hides the fixture's template of the same name.
        auto chat = FeedbackFixture::open<Chat>();
        EXPECT_TRUE(settled());
        settle();
        return chat;
    }
    void send(Chat& chat, const std::string& text) {
        // typeText names no field, so the keyboard has to be up on the input before the text is
        // typed.
        drive::showKeyboard(*chat.inputTextField_);
        drive::typeText(text);
        chat.buttonAction(*sendButton(chat));
    }
    static std::shared_ptr<ui::Button> sendButton(Chat& chat) {
        return std::dynamic_pointer_cast<ui::Button>(chat.bottInputView_->viewWithTag(Chat::kSendButtonTag));
    }
    // Scrolls the row in and lays the table out before asking for its cell, as a row off screen
    // may have none. This moves the table, so read the scroll position before calling it.
    static std::shared_ptr<Cell> row(Chat& chat, int64_t r) {
        chat.chatTableView_->scrollToRowAtIndexPath(IndexPath::forRow(r, 0), ui::TableViewScrollPosition::None, false);
        chat.chatTableView_->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(chat.chatTableView_->cellForRowAtIndexPath(IndexPath::forRow(r, 0)));
    }
    // A bubble without text is recognised by its lack of size, not by a hidden flag.
    static bool shows(const ui::View& view) { return view.frame().size.width > 0 && view.frame().size.height > 0; }
    // Three pieces of feedback sent earlier from this device, each answered.
    void seedHistory() {
        auto earlier = FeedbackFixture::open<Chat>();
        ASSERT_TRUE(settled());
        for (const char* text : {"行情刷新慢", "K线看不清", "希望加夜间模式"}) {
            send(*earlier, text);
            // Waits for each answer before the next send, so the three are stored in this order.
            ASSERT_TRUE(settled());
        }
        navigation->popToRootViewControllerAnimated(false);
        settle();
        // Forgets the seeding requests, so that a test counts only those of the screen it opens.
        at(0).clearCaptured();
    }
};

TEST_F(FeedbackChatTest, TheHistoryShowsAsBubblePairsScrolledToTheLast) {
    seedHistory();
    auto chat = open();
    ASSERT_EQ(at(0).capturedRequests(kSelectPath).size(), 1u);
    // A stored record holds feedback and answer together, so three of them make three rows with
    // two bubbles each. A live send makes two rows instead.
    ASSERT_EQ(chat->feedbackInfoArray_.size(), 3u);
    EXPECT_EQ(chat->chatTableView_->numberOfRowsInSection(0), 3);
    // Read before row() is used, since that scrolls the table.
    auto visible = chat->chatTableView_->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.back().row, 2);
    const char* texts[] = {"行情刷新慢", "K线看不清", "希望加夜间模式"};
    for (int64_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        auto cell = row(*chat, r);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->rightContentLabel_->text(), texts[r]);
        EXPECT_TRUE(shows(*cell->rightFontBackImgView_));
        EXPECT_TRUE(shows(*cell->leftFontBackImgView_));
        EXPECT_FALSE(cell->leftContentLabel_->text().empty());
        EXPECT_EQ(cell->rightTimeLabel_->text(), "26/03/02");
        EXPECT_EQ(cell->leftTimeLabel_->text(), "26/03/02");
        // The reply date sits below the feedback bubble, the reply bubble below its date.
        EXPECT_GT(cell->leftTimeLabel_->frame().origin.y, cell->rightFontBackImgView_->frame().maxY());
        EXPECT_GE(cell->leftFontBackImgView_->frame().origin.y, cell->leftTimeLabel_->frame().maxY());
    }
}

TEST_F(FeedbackChatTest, ASendAddsTheUsersBubbleAtOnceAndTheAnswerBelow) {
    auto chat = open();
    EXPECT_TRUE(chat->feedbackInfoArray_.empty());
    send(*chat, "能不能加个夜间模式");
    // Checked before settled(), while the answer is still outstanding: the user's row does not
    // wait for the station.
    ASSERT_EQ(chat->feedbackInfoArray_.size(), 1u);
    EXPECT_EQ(chat->inputTextField_->text(), "");
    EXPECT_TRUE(chat->inputTextField_->isFirstResponder());
    auto mine = row(*chat, 0);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->rightContentLabel_->text(), "能不能加个夜间模式");
    EXPECT_EQ(mine->rightTimeLabel_->text(), "26/03/02");
    EXPECT_FALSE(shows(*mine->leftFontBackImgView_));

    ASSERT_TRUE(settled());
    EXPECT_EQ(lastBody()["feedback"], platform::Value("能不能加个夜间模式"));
    // The answer is appended as a second record and is not filled into the user's own.
    ASSERT_EQ(chat->feedbackInfoArray_.size(), 2u);
    auto answer = row(*chat, 1);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(shows(*answer->rightFontBackImgView_));
    EXPECT_TRUE(shows(*answer->leftFontBackImgView_));
    EXPECT_FALSE(answer->leftContentLabel_->text().empty());
    // A live answer shows no date, unlike the answers in the history.
    EXPECT_EQ(answer->leftTimeLabel_->text(), "");

    // An empty input is refused with a toast.
    chat->sendFeedbackInformation();
    EXPECT_EQ(toasts("请输入反馈信息！"), 1u);
    EXPECT_EQ(chat->feedbackInfoArray_.size(), 2u);
    // Still the one request from before: the empty text was stopped on the screen and never sent.
    EXPECT_EQ(sent(), 1u);
}

TEST_F(FeedbackChatTest, RowHeightsAreTheLayoutsSumsForEveryFieldCombination) {
    auto chat = open();
    auto cell = Cell::create(ui::TableViewCellStyle::Default, std::string(Cell::kReuseIdentifier));
    const std::string shortText = "好", longText = repeated("长", 80);
    // Runs through all 16 combinations. Bit 1 is the feedback time, 2 the feedback text, 4 the
    // reply time and 8 the reply text. Bit 8 also switches the feedback from the short text to the
    // long one.
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(mask);
        auto data = NUV_FeedbackInfoData::create();
        if (mask & 1) data->FEEDBACK_TIME = "2026-03-01 09:15:00";
        if (mask & 2) data->FEEDBACK_CONTENT = mask & 8 ? longText : shortText;
        if (mask & 4) data->REPLY_TIME = "2026-03-01 10:00:00";
        if (mask & 8) data->REPLY_CONTENT = "已收到" + repeated("，", mask);
        // Mask 15 adds up to scaled(25), the feedback bubble, scaled(10), scaled(25), the reply
        // bubble and scaled(10). Mask 0 leaves just scaled(10), the gap that stands in for a
        // missing feedback time.
        double expected = (mask & 1) ? scaled(25) : scaled(10);
        if (mask & 2) expected += cell->getFontBackViewHeightWithData(*data->FEEDBACK_CONTENT) + scaled(10);
        if (mask & 4) expected += scaled(25);
        if (mask & 8) expected += cell->getFontBackViewHeightWithData(*data->REPLY_CONTENT) + scaled(10);
        cell->reloadTableViewCellWithData(*data);
        double bottom = 0;
        // Finds the lowest edge of the parts that have a height, which is the least the row must
        // take to hold them.
        for (const auto& view : cell->contentView()->subviews())
            if (view->frame().size.height > 0) bottom = std::max(bottom, view->frame().maxY());
        // The sum, or, for a record whose time comes without its text, what the parts take.
        const double height = chat->getRowHeightWithData(*data);
        EXPECT_DOUBLE_EQ(height, std::max(expected, bottom));
        // For these masks the sum alone must be right, without help from max: 10, 11, 14 and 15,
        // which have both texts, and 3, 8 and 12.
        if ((mask & 10) == 10 || mask == 3 || mask == 8 || mask == 12) {
            EXPECT_DOUBLE_EQ(height, expected);
        }
        // With a reply time the feedback date starts scaled 10 down.
        if (mask & 1) {
            EXPECT_DOUBLE_EQ(cell->rightTimeLabel_->frame().origin.y, (mask & 4) ? scaled(10) : 0);
        }
    }

    // A short text gets a bubble of its own width, a long one the widest bubble and wraps.
    const double M = FeedbackChatLayout::wrapWidth();
    EXPECT_LT(cell->getFontBackViewWidthWithData(shortText), M);
    // The wrap width limits the text, so the bubble around it comes out wider than M.
    EXPECT_DOUBLE_EQ(cell->getFontBackViewWidthWithData(longText), M + 2 * scaled(20) + scaled(5));
    // The 80 characters need more than twice the height of one, so the text really breaks into
    // several lines.
    EXPECT_GT(cell->getFontHeightWithData(longText), 2 * cell->getFontHeightWithData(shortText));
}

TEST_F(FeedbackChatTest, AnUnreadableTimeShowsAnEmptyDateLineOfTheSameHeight) {
    auto cell = Cell::create(ui::TableViewCellStyle::Default, std::string(Cell::kReuseIdentifier));
    auto data = NUV_FeedbackInfoData::create();
    // Two kinds of unreadable time: plain words, and a date with slashes and no time of day.
    data->FEEDBACK_TIME = "昨天下午";
    data->FEEDBACK_CONTENT = "好";
    data->REPLY_TIME = "2026/03/01";
    data->REPLY_CONTENT = "谢谢";
    cell->reloadTableViewCellWithData(*data);
    EXPECT_EQ(cell->rightTimeLabel_->text(), "");
    // The row height counts a date line whenever a time is present, so the label keeps its height
    // even when it has nothing to show.
    EXPECT_DOUBLE_EQ(cell->rightTimeLabel_->frame().size.height, scaled(25));
    EXPECT_EQ(cell->leftTimeLabel_->text(), "");
    EXPECT_DOUBLE_EQ(cell->leftTimeLabel_->frame().size.height, scaled(25));
    // A readable time loses its century and its time of day, and the dashes become slashes.
    EXPECT_EQ(FeedbackChatLayout::dateText("2026-12-31 23:59:59"), "26/12/31");
}

TEST_F(FeedbackChatTest, TheKeyboardLiftsTableAndBarAndLowersThemAgain) {
    auto chat = open();
    const double H = Chat::tableHeight();
    EXPECT_DOUBLE_EQ(chat->chatTableView_->frame().size.height, H);
    // The bar starts where the table ends, so both must move by the same amount or a gap or
    // overlap appears.
    EXPECT_DOUBLE_EQ(chat->bottInputView_->frame().origin.y, H);
    drive::showKeyboard(*chat->inputTextField_);
    settle();
    const double keyboard = ui::Keyboard::systemKeyboardHeight();
    EXPECT_DOUBLE_EQ(chat->chatTableView_->frame().size.height, H - keyboard);
    EXPECT_DOUBLE_EQ(chat->bottInputView_->frame().origin.y, H - keyboard);
    // The bar sits right on the keyboard.
    const auto bar = chat->bottInputView_->convertRectToView(chat->bottInputView_->bounds(), nullptr);
    // Compared in window coordinates, since the origins above are relative to the parent view and
    // do not show where the keyboard is.
    EXPECT_NEAR(bar.maxY(), window->bounds().size.height - keyboard, 0.5);
    drive::hideKeyboard();
    settle();
    EXPECT_DOUBLE_EQ(chat->chatTableView_->frame().size.height, H);
    EXPECT_DOUBLE_EQ(chat->bottInputView_->frame().origin.y, H);
}

TEST_F(FeedbackChatTest, ASkinChangeKeepsTheRows) {
    seedHistory();
    auto chat = open();
    ASSERT_EQ(chat->feedbackInfoArray_.size(), 3u);
    auto table = chat->chatTableView_;
    switchSkin("NIGHT");
    EXPECT_EQ(chat->feedbackInfoArray_.size(), 3u);
    // The same table object must survive. A rebuilt one could hold the same rows and would pass
    // the other checks.
    EXPECT_EQ(chat->chatTableView_, table);
    EXPECT_EQ(chat->chatTableView_->numberOfRowsInSection(0), 3);
}

TEST_F(FeedbackChatTest, BackLeavesThroughTheSidewaysTransition) {
    auto chat = open();
    chat->navItemClickBack(nullptr);
    EXPECT_EQ(navigation->topViewController(), root);
    // The pop itself is not animated. The movement comes from an animation added to the layer of
    // the navigation view, so a second one from the pop would clash with it.
    EXPECT_FALSE(navigation->lastTransitionAnimated());
    EXPECT_TRUE(navigation->view()->layer()->animationForKey(kMeBackTransitionKey));
}

} // namespace

namespace {

TEST_F(FeedbackChatTest, TheKeyboardManagerRestsWhileTheChatShows) {
    auto manager = ui::KeyboardManager::shared();
    // Turned on first, so that the false below can only come from the chat opening.
    manager->setEnable(true);
    auto chat = open();
    EXPECT_FALSE(manager->enable());
    navigation->popToRootViewControllerAnimated(false);
    settle();
    // The manager is shared, so leaving the chat has to turn it on again for the other screens.
    EXPECT_TRUE(manager->enable());
}

} // namespace

namespace {

TEST_F(FeedbackChatTest, AFailedSendKeepsTheUsersBubbleWithoutAnAnswer) {
    for (const auto& fault : {station::Fault::statusCode(500), station::Fault::dropConnection()}) {
        at(0).clearFaults();
        // Only the add path fails, so the history still loads when the chat opens.
        at(0).setFault("/api/system/feedback/add/*", fault);
        auto chat = open();
        send(*chat, "慢");
        ASSERT_TRUE(settled());
        settle();
        // Exactly one in the second round too: the failed send of the first was not stored and
        // does not return as history.
        ASSERT_EQ(chat->feedbackInfoArray_.size(), 1u);
        EXPECT_EQ(chat->feedbackInfoArray_[0]->FEEDBACK_CONTENT, "慢");
        EXPECT_FALSE(alertOnScreen());
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

} // namespace

TEST_F(FeedbackChatTest, TheDatesReadOnTheChatsGroundInBothSkins) {
    seedHistory();
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        // The skin is switched before the chat opens, so each round checks a screen built in that
        // skin.
        switchSkin(style);
        auto chat = open();
        auto first = row(*chat, 0);
        ASSERT_TRUE(first);
        const auto ground = chat->chatTableView_->backgroundColor();
        ASSERT_TRUE(ground);
        // The rows are clear: the dates stand on the table's own colour.
        EXPECT_GE(testsupport::contrastRatio(first->rightTimeLabel_->textColor(), *ground), 4.5);
        EXPECT_GE(testsupport::contrastRatio(first->leftTimeLabel_->textColor(), *ground), 4.5);
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // The loop ends on NIGHT, so the skin is set back to DAY.
    switchSkin("DAY");
}
