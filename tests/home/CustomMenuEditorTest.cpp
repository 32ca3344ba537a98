// The custom shortcut-menu editor on the shortcut-menu store: the board's layout, moving tiles between the sections
// (with the minimum of four), reordering by dragging, saving, leaving without saving, and a skin switch.
#include "HomeViewsFixture.h"

#include "home/NUV_HomeShortMenuManager.h"
#include "home/NUV_customShortcutMenuCell.h"
#include "home/NUV_customShortcutMenuModel.h"
#include "home/NUV_customShortcutMenuView.h"
#include "home/NUV_customShortcutMenuViewController.h"
#include "platform/core/AppHome.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "platform/ui/testing/Input.h"
#include "support/Labels.h"
#include "widgets/NUV_editButton.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using Store = NUV_HomeShortMenuManager;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

namespace {

// The code doubles as both names, so a tile's text is its code and a list can be checked by
// comparing codes alone.
Value entry(const std::string& code) {
    return Value::dictionary({{"functionCode", code}, {"simpleName", code}, {"traditionalName", code}});
}
// The closing entry of the added list. The board leaves it out of its tiles and its count, while
// the store must keep it last, so the tests put it into the stored list and expect it back there.
const Value kCustomise = Value::dictionary({{"functionCode", "NUV_SM_ZDY"}, {"simpleName", "自定义"}});

// Keeps the order of the codes and, on request, puts the customise entry after them: entries({"A",
// "B"}, true) gives A, B, NUV_SM_ZDY.
ValueArray entries(std::initializer_list<const char*> codes, bool customise = false) {
    ValueArray out;
    for (const char* code : codes) out.push_back(entry(code));
    if (customise) out.push_back(kCustomise);
    return out;
}

class CustomMenuEditorTest : public HomeViewsFixture {
protected:
    // Fills both store lists before the editor exists, because the board takes its tiles from the
    // store. The push is not animated and one turn of the run loop follows, so the caller can read
    // the board at once.
    std::shared_ptr<NUV_customShortcutMenuViewController> open(const ValueArray& added, const ValueArray& offered) {
        Store::resetHomeAddShortMenuArray(added);
        Store::resetHomeNoAddShortMenuArray(offered);
        auto editor = NUV_customShortcutMenuViewController::create();
        editor->setTitle(std::string("自定义"));
        navigation->pushViewController(editor, false);
        platform::RunLoop::main().runOnce();
        return editor;
    }
    // Reduces the board's models to their function codes in board order. The overload below does
    // the same for the store's raw entries, so both sides can be held against the same expected
    // lists.
    static std::vector<std::string> codes(const NUV_customShortcutMenuView::Models& models) {
        std::vector<std::string> out;
        for (const auto& m : models) out.push_back(m->funDic["functionCode"].asString());
        return out;
    }
    static std::vector<std::string> codes(const ValueArray& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e["functionCode"].asString());
        return out;
    }
    // Presses the tile long enough for a drag, moves it onto the other tile and lifts.
    void drag(NUV_customShortcutMenuView& board, int64_t fromTag, int64_t toTag) {
        // Both tiles are looked up before the press, since tags follow a tile's position and a
        // drop may give them to other tiles.
        auto from = board.tileWithTag(fromTag);
        auto to = board.tileWithTag(toTag);
        // A fatal assertion in a helper ends the helper, not the test that called it.
        ASSERT_TRUE(from && to);
        // Points on the board, which stays put while the tile follows the finger.
        const platform::Point start(from->frame().minX() + 10, from->center().y);
        auto finger = drive::HoldingFinger::press(board, start);
        ASSERT_TRUE(finger);
        // The hold runs on the test clock, so no real time passes.
        finger->hold(clock(), 0.3);
        finger->moveTo(to->center(), 6);
        finger->lift();
        // The tiles need the board's own reorder time to settle. Without this step and the run
        // loop turn after it, a caller could read frames and tags that are still changing.
        clock().advance(NUV_customShortcutMenuView::kReorderDuration);
        platform::RunLoop::main().runOnce();
    }
    bool toastShows(const std::string& text) {
        // Looks through the whole window, as the toast need not sit inside the board, and leaves
        // hidden views out.
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::unhiddenViews}) != nullptr;
    }
};

// Follows one edit from the store to the board and back: load, remove, refused removal, add,
// confirm, read again. Each step starts from the lists the step before it left.
TEST_F(CustomMenuEditorTest, TheBoardShowsTheStoredListsWithoutTheCustomiseEntryAndKeepsFourAdded) {
    auto editor = open(entries({"A", "B", "C", "D", "E"}, true), entries({"X", "Y"}));
    auto board = editor->customMenuView();
    ASSERT_TRUE(board);
    EXPECT_EQ(codes(board->addArray), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(codes(board->noAddArray), (std::vector<std::string>{"X", "Y"}));
    // The store holds six added entries, but the title counts five: the customise entry is no
    // tile. The leading spaces belong to the text.
    EXPECT_EQ(board->addTitleLabel->text(), "    首页已添加的功能（5个）");
    EXPECT_EQ(board->noAddTitleLabel->text(), "    可添加的功能（2个）");
    // The mark tells the two sections apart: 2 on an added tile, 1 on an offered one.
    EXPECT_EQ(board->tileWithTag(NUV_customShortcutMenuView::kAddTagBase)->editButton->editType, 2);
    EXPECT_EQ(board->tileWithTag(NUV_customShortcutMenuView::kNoAddTagBase)->editButton->editType, 1);

    // The mark of an added tile moves it to the end of the offer; then the fifth removal is refused.
    ASSERT_TRUE(drive::tap(*board->tileWithTag(NUV_customShortcutMenuView::kAddTagBase + 1)->editButton));
    // Tag base + 1 is the second tile, B. The others close up in order, so the base tag still
    // belongs to A in the next tap.
    EXPECT_EQ(codes(board->addArray), (std::vector<std::string>{"A", "C", "D", "E"}));
    EXPECT_EQ(codes(board->noAddArray), (std::vector<std::string>{"X", "Y", "B"}));
    EXPECT_EQ(board->addTitleLabel->text(), "    首页已添加的功能（4个）");
    // With four tiles left the tap still reaches the mark, but the list keeps its size and the
    // toast gives the reason.
    ASSERT_TRUE(drive::tap(*board->tileWithTag(NUV_customShortcutMenuView::kAddTagBase)->editButton));
    EXPECT_EQ(board->addArray.size(), 4u);
    EXPECT_TRUE(toastShows("首页至少保留四个功能"));

    // A quick tap on an offered tile's name adds it.
    ASSERT_TRUE(drive::tap(*board->tileWithTag(NUV_customShortcutMenuView::kNoAddTagBase)));
    // The offer was X, Y, B, so its first tile is X, which joins at the end of the added list.
    EXPECT_EQ(codes(board->addArray), (std::vector<std::string>{"A", "C", "D", "E", "X"}));

    // Confirm stores the added list with the customise entry last, and pops.
    editor->confirmButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    platform::RunLoop::main().runOnce();
    // Gives the pop time to finish before the navigation's top screen is checked.
    clock().advance(1);
    EXPECT_EQ(codes(Store::getHomeAddShortMenuArray()),
              (std::vector<std::string>{"A", "C", "D", "E", "X", "NUV_SM_ZDY"}));
    // What is left of the offer is stored too, with the removed B behind Y and the added X gone.
    EXPECT_EQ(codes(Store::getHomeNoAddShortMenuArray()), (std::vector<std::string>{"Y", "B"}));
    EXPECT_EQ(navigation->topViewController(), host);
    // The order survives a relaunch.
    platform::AppHome::setRoot(platform::AppHome::root());
    EXPECT_EQ(codes(Store::getHomeAddShortMenuArray()),
              (std::vector<std::string>{"A", "C", "D", "E", "X", "NUV_SM_ZDY"}));
}

// Nine tiles at four to a row fill rows of 4, 4 and 1. A separator line stands after the second
// row, so the ninth tile opens a new group.
TEST_F(CustomMenuEditorTest, NineTilesMakeTwoGroupsAtTheDesignPositions) {
    auto editor = open(entries({"A", "B", "C", "D", "E", "F", "G", "H", "I"}, true), entries({"X"}));
    auto board = editor->customMenuView();
    auto tile = [&](int64_t i) { return board->tileWithTag(NUV_customShortcutMenuView::kAddTagBase + i)->frame(); };
    // The top follows from the first line: 28 + 0.5 for the line + 13 of space = 41.5.
    EXPECT_EQ(tile(0), Rect(12, 41.5, 82.25, 41.125));
    // Within a group the next row starts 13 under the one before: 41.5 + 41.125 + 13 = 95.625.
    EXPECT_EQ(tile(4).origin.y, 95.625);
    // Across the group line the step is larger. The second row ends at 136.75, the line follows 18
    // below at 154.75, and 0.5 + 13 more gives 168.25.
    EXPECT_EQ(tile(8).origin.y, 168.25);
    EXPECT_EQ(tile(8).origin.x, 12);
    // The last line is compared with itself, so its place is left open while the number of lines
    // is held at four. The third comes from the last row: 168.25 + 41.125 + 18 = 227.375.
    EXPECT_EQ(board->lineYs, (std::vector<double>{28, 154.75, 227.375, board->lineYs.back()}));
    // The offer's title starts 8 under the line that closes the added section, at 235.875.
    EXPECT_EQ(board->noAddTitleLabel->frame().origin.y, 227.375 + 0.5 + 8);
}

TEST_F(CustomMenuEditorTest, DraggingReordersItsSectionAndADropElsewhereReturnsTheTile) {
    auto editor = open(entries({"T0", "T1", "T2", "T3", "T4", "T5"}, true), entries({"X", "Y"}));
    auto board = editor->customMenuView();
    const int64_t base = NUV_customShortcutMenuView::kAddTagBase;
    // A drop inserts and does not swap: T1 leaves index 1, T2 to T4 each move one place forward,
    // and T1 takes index 4.
    drag(*board, base + 1, base + 4);
    EXPECT_EQ(codes(board->addArray), (std::vector<std::string>{"T0", "T2", "T3", "T4", "T1", "T5"}));
    // The way back shifts the tiles in the other direction and restores the first order, which the
    // cross-section drag below starts from.
    drag(*board, base + 4, base + 1);
    EXPECT_EQ(codes(board->addArray), (std::vector<std::string>{"T0", "T1", "T2", "T3", "T4", "T5"}));
    EXPECT_EQ(board->tileWithTag(base + 1)->model->funDic["functionCode"], Value("T1")) << "tags follow";

    // Onto the other section: the tile goes back to its place, nothing changes.
    const Rect before = board->tileWithTag(base + 2)->frame();
    // A drag reorders within one section. Moving a tile between sections is left to its mark or a
    // quick tap.
    drag(*board, base + 2, NUV_customShortcutMenuView::kNoAddTagBase);
    EXPECT_EQ(codes(board->addArray), (std::vector<std::string>{"T0", "T1", "T2", "T3", "T4", "T5"}));
    EXPECT_EQ(board->tileWithTag(base + 2)->frame(), before);
    // The board must not stay locked after a returned tile.
    EXPECT_FALSE(board->bLock);

    // Back leaves the store as it was.
    editor->navItemClickBack(nullptr);
    clock().advance(1);
    EXPECT_EQ(codes(Store::getHomeAddShortMenuArray()),
              (std::vector<std::string>{"T0", "T1", "T2", "T3", "T4", "T5", "NUV_SM_ZDY"}));
}

// An edit that has not been confirmed lives on the board alone, so rebuilding from the store drops
// it.
TEST_F(CustomMenuEditorTest, ASkinSwitchRebuildsTheBoardFromTheStore) {
    auto editor = open(entries({"A", "B", "C", "D", "E"}, true), entries({"X"}));
    // X joins the board without a confirm: six tiles on the board against five in the store, not
    // counting the customise entry.
    ASSERT_TRUE(
        drive::tap(*editor->customMenuView()->tileWithTag(NUV_customShortcutMenuView::kNoAddTagBase)->editButton));
    EXPECT_EQ(editor->customMenuView()->addArray.size(), 6u);
    switchSkin("NIGHT");
    // The board is asked for again instead of being kept in a variable, because the switch puts a
    // new one in place of the old.
    EXPECT_EQ(codes(editor->customMenuView()->addArray), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // Counts the boards among the editor's direct subviews: the old one must have left when the
    // new one came.
    size_t boards = 0;
    for (const auto& sub : editor->view()->subviews())
        if (std::dynamic_pointer_cast<NUV_customShortcutMenuView>(sub)) ++boards;
    EXPECT_EQ(boards, 1u);
}

} // namespace
