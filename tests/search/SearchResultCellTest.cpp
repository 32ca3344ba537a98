// The search's result rows: which button and mark an ordinary row shows, what its taps report, the quote-list
// row's statuses and added look, and both rows' geometry on narrow and wide screens.

#include "KeyboardFixture.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "search/NUV_SearchTabelViewCell.h"
#include "search/NUV_SearchTabelViewCellDelegata.h"
#include "search/NUV_TGSearchTableViewCell.h"
#include "search/NUV_TGSearchTableViewCellDelegate.h"
#include "widgets/NUV_editButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Rect;
using testsupport::expectRect;

namespace {

// One object takes both row types' messages, so either builder can hand it to its row. Each call
// is kept as a tag and the row number in order of arrival, which lets a test compare the whole
// sequence and notice a repeated message as well as a lost one.
class RecordingDelegate : public NUV_SearchTabelViewCellDelegata, public NUV_TGSearchTableViewCellDelegate {
public:
    std::vector<std::pair<std::string, int64_t>> calls;
    void SearchTabelViewCellClickAdd(const IndexPath& path) override { calls.emplace_back("add", path.row); }
    void SearchTabelViewCellClickDelete(const IndexPath& path) override { calls.emplace_back("delete", path.row); }
    void TGSearchTabelViewCellClickAdd(const IndexPath& path) override { calls.emplace_back("tg", path.row); }
};

// Answers only the add message.
class AddOnlyDelegate : public NUV_SearchTabelViewCellDelegata {
public:
    int adds = 0;
    void SearchTabelViewCellClickAdd(const IndexPath&) override { ++adds; }
};

// Both builders fill the row's fields before reloadCellData and lay the window out before
// returning, so a test can read frames or tap straight away.
class SearchResultCell : public testsupport::KeyboardFixture {
protected:
    std::shared_ptr<NUV_SearchTabelViewCell> row(int32_t keyBoardType, bool added,
                                                 const std::optional<std::string>& mark = std::nullopt) {
        auto cell = NUV_SearchTabelViewCell::create(ui::TableViewCellStyle::Default, std::string("cell"));
        // The width is read from the device when the row is built, so a test for another screen
        // has to call setScreenWidth before this.
        cell->setFrame(Rect{0, 0, platform::Device::screen().width, 56});
        cell->keyBoardType = keyBoardType;
        cell->nameString = "平安银行";
        cell->codeString = "000001";
        cell->bAdded = added;
        cell->stockLXBS = mark;
        // Row 4 here and row 2 in quoteRow are the numbers the recorded calls are compared with.
        cell->indexPath = IndexPath::forRow(4, 0);
        cell->cellDelegate = delegate;
        window->addSubview(cell);
        cell->reloadCellData();
        window->layoutIfNeeded();
        return cell;
    }

    std::shared_ptr<NUV_TGSearchTableViewCell> quoteRow(int32_t status, bool added) {
        auto cell = NUV_TGSearchTableViewCell::create(ui::TableViewCellStyle::Default, std::string("cell"));
        cell->setFrame(Rect{0, 0, platform::Device::screen().width, 56});
        // The height is given twice, in the frame and here; keep the two equal. The expected top
        // of the add area, 14, comes from this height: (56 - 28) / 2.
        cell->fCell_Height = 56;
        cell->nameString = "平安银行";
        cell->codeString = "000001";
        cell->stockStatus = status;
        cell->bAdded = added;
        cell->indexPath = IndexPath::forRow(2, 0);
        cell->cellDelegate = delegate;
        window->addSubview(cell);
        cell->reloadCellData();
        window->layoutIfNeeded();
        return cell;
    }

    // The fixture holds its own reference for the whole test, so the delegate stays alive whatever
    // kind of reference the row keeps.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

bool shown(const ui::View& view) { return !view.hidden(); }

} // namespace

// With type 0 exactly one of the two buttons shows, chosen by bAdded; with type 1 both stay hidden
// whichever way the flag is set.
TEST_F(SearchResultCell, TheButtonFollowsTheAddedFlagAndTheTradeSearchShowsNone) {
    struct Case {
        int32_t keyBoardType;
        bool added, addShown, removeShown;
    };
    for (const Case& c : {Case{0, false, true, false}, Case{0, true, false, true}, Case{1, false, false, false},
                          Case{1, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.keyBoardType << " " << c.added);
        auto cell = row(c.keyBoardType, c.added);
        EXPECT_EQ(shown(*cell->addButton()), c.addShown);
        EXPECT_EQ(shown(*cell->removeButton()), c.removeShown);
        // The row leaves the window before the next case adds its own, so rows do not pile up on
        // the same spot.
        cell->removeFromSuperview();
    }
    // Each image at its own size, 10 points from the screen's right edge, centred in the row.
    auto cell = row(0, true);
    const auto image = platform::Image::named("keyboard_hasAdd");
    // Stops the test on a missing image, because its size is read through the pointer below. It
    // also keeps the comparison from passing with both sides null.
    ASSERT_TRUE(image);
    EXPECT_EQ(cell->removeButton()->imageForState(ui::ControlStateNormal), image);
    const platform::Size size = image->size();
    // The literal 375 is the fixture's starting screen width. An image of 20 x 20, for instance,
    // would belong at x = 375 - 20 - 10 = 345 and y = (56 - 20) / 2 = 18.
    expectRect(cell->removeButton()->frame(), {375 - size.width - 10, (56 - size.height) / 2, size.width, size.height});
}

// An absent mark and an empty one both give a slot of no size at the name's bottom edge: 10 + 20 =
// 30, or 10 + 22 = 32 on the wide screen. A mark that is present moves the slot 5 points lower and
// gives it a size, even for "US", which has no image. The code starts 2 points after the slot: 10
// + 0 + 2 = 12 without a mark, 10 + 15 + 2 = 27 with one.
TEST_F(SearchResultCell, TheMarkPicksItsImageAndPlacesTheCodeOnNarrowAndWideScreens) {
    struct Case {
        double width;
        std::optional<std::string> mark;
        const char* image;
        Rect markFrame;
        double codeX;
    };
    // 414 points: whole-number 10 -> 11, 15 x 10 slot -> 16.56 x (896 / 667 x 10).
    const double tall = 896.0 / 667 * 10;
    const Case cases[] = {
        {320, std::nullopt, nullptr, {10, 30, 0, 0}, 12},
        {320, std::string(""), nullptr, {10, 30, 0, 0}, 12},
        {320, std::string("HGT"), "HQ_Market_HGT", {10, 35, 15, 10}, 27},
        {320, std::string("US"), nullptr, {10, 35, 15, 10}, 27},
        {414, std::nullopt, nullptr, {11, 32, 0, 0}, 13},
        {414, std::string("R"), "HQ_Market_R", {10, 37, 414.0 / 375 * 15, tall}, 12 + 414.0 / 375 * 15},
        {414, std::string("SGT"), "HQ_Market_SGT", {10, 37, 414.0 / 375 * 15, tall}, 12 + 414.0 / 375 * 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.mark.value_or("(none)"));
        // The height counts too, since the mark's slot grows with it: 896 / 667 x 10 is about
        // 13.43. At 320 x 568 nothing shrinks and the slot keeps 15 x 10.
        setScreenWidth(c.width, c.width == 414 ? 896 : 568);
        auto cell = row(0, false, c.mark);
        // At 414 points the factor is 1.104, and the name's sizes keep whole points: 80 becomes 88
        // (from 88.32) and 20 becomes 22 (from 22.08). The top stays at 10.
        expectRect(cell->nameLabel()->frame(),
                   {c.width == 414 ? 11.0 : 10.0, 10, c.width == 414 ? 88.0 : 80.0, c.width == 414 ? 22.0 : 20.0});
        expectRect(cell->markImageView()->frame(), c.markFrame);
        if (c.image)
            EXPECT_EQ(cell->markImageView()->image(), platform::Image::named(c.image));
        else
            EXPECT_FALSE(cell->markImageView()->image());
        // Compared with a tolerance because the marked wide case is fractional: 12 + 16.56 =
        // 28.56.
        EXPECT_NEAR(cell->codeLabel()->frame().minX(), c.codeX, 1e-9);
        EXPECT_EQ(cell->codeLabel()->text(), "000001");
        cell->removeFromSuperview();
    }
}

TEST_F(SearchResultCell, AddIsReportedOnceAndRemoveTurnsTheRowBack) {
    auto cell = row(0, false);
    ASSERT_TRUE(ui::drive::tap(*cell->addButton()));
    EXPECT_TRUE(cell->bAdded);
    EXPECT_TRUE(shown(*cell->removeButton()));
    EXPECT_FALSE(shown(*cell->addButton()));
    // A second add (the button is hidden now, so through the action) reports nothing more.
    cell->addButtonClick(*cell->addButton());
    ASSERT_TRUE(ui::drive::tap(*cell->removeButton()));
    EXPECT_FALSE(cell->bAdded);
    EXPECT_TRUE(shown(*cell->addButton()));
    // Two entries and no more: this is what shows that the repeated add above was dropped.
    EXPECT_EQ(delegate->calls, (std::vector<std::pair<std::string, int64_t>>{{"add", 4}, {"delete", 4}}));

    // A delegate that does not take the removal: the row turns back all the same.
    auto addOnly = std::make_shared<AddOnlyDelegate>();
    cell->cellDelegate = addOnly;
    // The row has been added and removed once by now, so this also shows that it can be added
    // again, reporting to the delegate it was given last.
    ASSERT_TRUE(ui::drive::tap(*cell->addButton()));
    ASSERT_TRUE(ui::drive::tap(*cell->removeButton()));
    EXPECT_EQ(addOnly->adds, 1);
    EXPECT_FALSE(cell->bAdded);
    EXPECT_TRUE(shown(*cell->addButton()));
}

// Status 1 alone offers the add area, and 2, 3 and 4 show a text. Status 0 and the unlisted 7 show
// neither, so a number the row does not know leaves that side empty.
TEST_F(SearchResultCell, QuoteListRowShowsTheStatusOrTheAddButton) {
    struct Case {
        int32_t status;
        const char* textKey;
        bool addAreaShown;
    };
    for (const Case& c :
         {Case{0, nullptr, false}, Case{1, nullptr, true}, Case{2, "HQ_Status_Suspension", false},
          Case{3, "HQ_Status_Ceiling", false}, Case{4, "HQ_Status_Limitdown", false}, Case{7, nullptr, false}}) {
        SCOPED_TRACE(c.status);
        auto cell = quoteRow(c.status, false);
        EXPECT_EQ(shown(*cell->statusLabel()), c.textKey != nullptr);
        if (c.textKey) {
            EXPECT_EQ(cell->statusLabel()->text(), NUV_LocalizedText(c.textKey));
        }
        EXPECT_EQ(shown(*cell->addArea()), c.addAreaShown);
        EXPECT_EQ(cell->codeLabel()->text(), "(000001)");
        cell->removeFromSuperview();
    }
}

// The area stays in view after the add with its title changed, so the second tap still lands on
// it. The single recorded call shows that the row ignores that tap once bAdded is set.
TEST_F(SearchResultCell, AnAddedQuoteListRowShowsItsTitleAndTakesNoFurtherTap) {
    auto cell = quoteRow(1, false);
    ASSERT_TRUE(ui::drive::tap(*cell->addArea()));
    EXPECT_TRUE(cell->bAdded);
    EXPECT_EQ(cell->addArea()->titleForState(ui::ControlStateNormal), NUV_LocalizedText("keyBoard_Added"));
    EXPECT_FALSE(shown(*cell->addButton()));
    ASSERT_TRUE(ui::drive::tap(*cell->addArea()));
    EXPECT_EQ(delegate->calls, (std::vector<std::pair<std::string, int64_t>>{{"tg", 2}}));
}

// At 414 points the area is 50 x 1.104 = 55.2 wide, while the button keeps whole points: 16 x
// 1.104 = 17.664 gives 17. The area's height stays 28 on the three screens.
TEST_F(SearchResultCell, QuoteListAddButtonAndAreaScaleWithTheScreen) {
    struct Case {
        double width, area, button;
    };
    for (const Case& c : {Case{320, 50, 16}, Case{375, 50, 16}, Case{414, 55.2, 17}}) {
        SCOPED_TRACE(c.width);
        setScreenWidth(c.width);
        auto cell = quoteRow(1, false);
        // The gap to the right edge grows on wide screens but never falls below 15: 16.56 at 414
        // points, so the area starts at 414 - 55.2 - 16.56 = 342.24; at 320 it starts at 320 - 50
        // - 15 = 255.
        const double gap = c.width < 375 ? 15 : c.width / 375 * 15;
        expectRect(cell->addArea()->frame(), {c.width - c.area - gap, 14, c.area, 28});
        // The button's frame is relative to the area, not the row: at 375 points x = (50 - 16) / 2
        // = 17 and y = (28 - 16) / 2 = 6.
        expectRect(cell->addButton()->frame(), {(c.area - c.button) / 2, (28 - c.button) / 2, c.button, c.button});
        cell->removeFromSuperview();
    }
}
