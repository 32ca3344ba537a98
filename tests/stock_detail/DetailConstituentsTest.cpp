/*
 * Checks how an index's constituents are requested, stored, drawn and opened. Rows reach the
 * screen in two ways: from the station, after a wait for its replies, or built here and passed
 * straight to takeStockRankReply when a test needs known values. The direction flag in a reply
 * decides which of two stored lists it fills, and that list becomes the one shown. The chosen
 * segment lives in a shared manager and outlasts the screen, so it has to be set before a screen
 * or a reply that depends on it.
 */
#include "stock_detail/DetailScreenFixture.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Input.h"
#include "quote_protocol/NFloat.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <algorithm>

namespace detailtest {
namespace {

using platform::IndexPath;

// A ranking reply as the station sends it: one ranking of rows, in the given direction.
protobuf::multi_stockRank_rep rankReply(bool descending,
                                        std::vector<std::shared_ptr<protobuf::stock_details_data>> rows) {
    protobuf::multi_stockRank_rep reply;
    auto* rep = reply.add_reps()->mutable_rep();
    auto* options = rep->mutable_options();
    options->set_wtype(518);
    options->set_bsort(8);
    // This flag picks the list the reply fills: true goes to cfgZfDataArr_, false to
    // cfgDfDataArr_. The other options stay as the screen's own request has them, so the count is
    // 10 even for a reply of two rows.
    options->set_bdirect(descending);
    options->set_wfrom(0);
    options->set_wcount(10);
    options->set_fields_bitmap(0x8000);
    // Each row is copied into the reply, so the same row objects can serve several replies; a row
    // must not be null.
    for (const auto& row : rows) *rep->add_dataarr() = *row;
    return reply;
}

// A constituent row with its price, change and turnover in hundredths (packed as the quote words are).
std::shared_ptr<protobuf::stock_details_data> quoteRow(const std::string& code, const std::string& name, int price,
                                                       int change, int turnover) {
    auto row = record(code, 2, 1, name);
    // For example, 1052 becomes 10.52 and is shown as "10.52"; a change of -125 becomes -1.25.
    row->set_nzjcj(NFloat::dataWith(price / 100.0, 0, 2));
    row->set_nzdf(NFloat::dataWith(change / 100.0, 0, 2));
    row->set_nhsl(NFloat::dataWith(turnover / 100.0, 0, 2));
    return row;
}

class DetailConstituents : public DetailScreenFixture {
protected:
    void SetUp() override {
        DetailScreenFixture::SetUp();
        // The manager is shared by the tests of a process, so a selection of 2 left by an earlier
        // one would make the cells show turnover instead of the change.
        NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex = 0;
    }
    // The constituents requests the station took, decoded, oldest first.
    std::vector<protobuf::stockRank_req> rankRequests() {
        return testsupport::capturedEntries<protobuf::multi_stockRank_req>(at(0), "/api/quote/pb_stockRank");
    }
    std::shared_ptr<NUV_HangQingGGTCollectionViewCell> cellAt(Detail& detail, int64_t row) {
        // The layout pass comes first so that cells exist for the rows in view. The result is null
        // when the row has no cell or one of another class, so callers assert it before use.
        detail.cfgCollectionView_->layoutIfNeeded();
        return std::dynamic_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
            detail.cfgCollectionView_->cellForItemAtIndexPath(IndexPath::forItem(row, 0)));
    }
    std::shared_ptr<Detail> openIndex() {
        auto index = open(record("999999", 2, 16, "上证指数"));
        // open() has already waited once; this second wait takes in the replies of the next round.
        // It is an EXPECT because an ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(advanceAndWaitForReplies());
        return index;
    }
};

// The index asks for its ten constituents ranked by change; the descending reply fills the rising list and an
// ascending one, after the bar's "falling" item, the falling list; turnover asks field 10.
TEST_F(DetailConstituents, TheRankingRepliesFillTheListOfTheirDirection) {
    auto index = openIndex();
    ASSERT_TRUE(index->bIndexType_);
    auto asked = rankRequests();
    ASSERT_FALSE(asked.empty());
    // The latest request is the one checked, since the screen may have asked more than once by
    // now.
    const auto& first = asked.back();
    EXPECT_EQ(first.wmarketid(), 3);
    // The record was opened as 999999 in market 2, but the constituents are asked for under
    // another code and market, so neither can be compared with the record.
    EXPECT_EQ(first.sbkcode(), "sh#000001");
    EXPECT_EQ(first.options().wtype(), 518);
    EXPECT_EQ(first.options().bsort(), 8);
    EXPECT_TRUE(first.options().bdirect());
    EXPECT_EQ(first.options().wfrom(), 0);
    EXPECT_EQ(first.options().wcount(), 10);
    EXPECT_EQ(first.options().fields_bitmap(), 0x8000);

    ASSERT_EQ(index->cfgZfDataArr_.size(), 10u);
    // The elements are pointers, so equality here means that the shown list holds the very same
    // row objects, not merely similar ones.
    EXPECT_EQ(index->cfgDataArr_, index->cfgZfDataArr_);
    EXPECT_TRUE(index->cfgDfDataArr_.empty());
    EXPECT_EQ(index->cfgCollectionView_->numberOfItemsInSection(0), 10);
    EXPECT_FALSE(index->chengfenguSegment_->hidden());
    EXPECT_EQ(index->cfgCollectionView_->superview(), index->backScrollView_);
    auto top = cellAt(*index, 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->nameLabel()->text(), index->cfgZfDataArr_[0]->stock_name());

    // Clearing first makes the count below cover only what the change of segment sends.
    at(0).clearCaptured();
    index->chengfenguSegment_->setSegmentControlSelectIndex(1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    asked = rankRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].options().bdirect());
    ASSERT_EQ(index->cfgDfDataArr_.size(), 10u);
    EXPECT_EQ(index->cfgDataArr_, index->cfgDfDataArr_);
    EXPECT_EQ(index->cfgZfDataArr_.size(), 10u) << "the rising list stays until its next reply";
    // Falling most first: the changes rise down the list.
    EXPECT_LE(index->cfgDataArr_.front()->nzdf(), index->cfgDataArr_.back()->nzdf());

    at(0).clearCaptured();
    index->chengfenguSegment_->setSegmentControlSelectIndex(2);
    ASSERT_TRUE(advanceAndWaitForReplies());
    asked = rankRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].options().bsort(), 10);
    EXPECT_TRUE(asked[0].options().bdirect());
    // Turnover is also asked in descending order, so its reply lands in the same list as the
    // rising ranking and replaces those rows.
    EXPECT_EQ(index->cfgDataArr_, index->cfgZfDataArr_);
}

// Row heights and fonts by width; selection 2 shows the turnover with "%", no sign, in the flat colour, while the
// price keeps the change's colour; a change of 0 is flat with no sign.
TEST_F(DetailConstituents, CellsTakeTheirTextsColoursAndSizesFromTheRowAndTheScreen) {
    struct Case {
        const char* what;
        platform::ui::ScreenProfile screen;
        double rowHeight;
        double big, small;
    } cases[] = {
        {"320 points", platform::ui::ScreenProfiles::iPhone5(), 53, 15, 12},
        {"375 points", platform::ui::ScreenProfiles::iPhone8(), 53, 15, 12},
        {"414 points", platform::ui::ScreenProfiles::iPhonePlus(), 58, 16, 13},
    };
    const auto rows =
        std::vector{quoteRow("600000", "浦发银行", 1052, 312, 145), quoteRow("600004", "白云机场", 1388, 0, 98),
                    quoteRow("600009", "上海机场", 4410, -125, 51)};
    const auto up = UQ_SkinCollector::colorCollector("HangQing_Color_ZDZUp");
    const auto down = UQ_SkinCollector::colorCollector("HangQing_Color_ZDZDown");
    const auto flat = UQ_SkinCollector::colorCollector("HangQing_Color_ZDZNormal");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile must be set before the screens are built, because row height and fonts are
        // expected to follow it. The fixture's TearDown sets the usual one again.
        platform::ui::Screen::main().setProfile(c.screen);
        // Dropping the list makes open() build a new stack for this screen size.
        list.reset();
        NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex = 0;
        auto index = open(record("000003", 2, 16, "B股指数"));
        index->takeStockRankReply(rankReply(true, rows));
        platform::RunLoop::main().runOnce();
        ASSERT_EQ(index->cfgCollectionView_->numberOfItemsInSection(0), 3);
        auto flow = std::dynamic_pointer_cast<platform::ui::CollectionViewFlowLayout>(
            index->cfgCollectionView_->collectionViewLayout());
        ASSERT_TRUE(flow);
        // An item as wide as the screen gives one constituent to a line.
        EXPECT_EQ(flow->itemSize(), platform::Size(c.screen.width, c.rowHeight));

        auto rising = cellAt(*index, 0);
        ASSERT_TRUE(rising);
        EXPECT_EQ(rising->frame().size.height, c.rowHeight);
        EXPECT_EQ(rising->name, "浦发银行");
        EXPECT_EQ(rising->code, "600000");
        EXPECT_EQ(rising->xianjia, "10.52");
        // The row's change of 312 hundredths reads 3.12, and a rise carries a plus sign.
        EXPECT_EQ(rising->zd, "+3.12%");
        EXPECT_EQ(rising->nameTextFont->pointSize(), c.big);
        EXPECT_EQ(rising->codeTextFont->pointSize(), c.small);
        EXPECT_EQ(rising->xianjiaTextFont->pointSize(), c.big);
        EXPECT_EQ(rising->zdTextFont->pointSize(), c.big);
        EXPECT_EQ(rising->nameTextFont->name(), "PingFangSC-Medium");
        // Colours are compared by key rather than by value, so the check does not depend on the
        // skin in force.
        EXPECT_EQ(rising->xianjiaTextColor->collectorKey(), up->collectorKey());
        EXPECT_EQ(rising->zdTextColor->collectorKey(), up->collectorKey());
        EXPECT_EQ(rising->nameTextColor->collectorKey(), "HangQing_HS_FontColor_ZhiShu");
        EXPECT_EQ(rising->codeTextColor->collectorKey(), "HangQing_FontColor_ListTableListCode");
        EXPECT_EQ(rising->bottomLineColor()->collectorKey(), "HangQing_Color_SeparatorLine");
        EXPECT_EQ(rising->indexPath, IndexPath::forItem(0, 0));

        auto unchanged = cellAt(*index, 1);
        ASSERT_TRUE(unchanged);
        EXPECT_EQ(unchanged->zd, "0.00%");
        EXPECT_EQ(unchanged->zdTextColor->collectorKey(), flat->collectorKey());
        EXPECT_EQ(unchanged->xianjiaTextColor->collectorKey(), flat->collectorKey());

        // The selection is changed before the same rows are delivered again, so that the cells are
        // filled under it. Row 2 then shows its turnover of 51 as "0.51%" in the flat colour,
        // while its price keeps the falling colour from the change of -125.
        NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex = 2;
        index->takeStockRankReply(rankReply(true, rows));
        platform::RunLoop::main().runOnce();
        auto falling = cellAt(*index, 2);
        ASSERT_TRUE(falling);
        EXPECT_EQ(falling->zd, "0.51%");
        EXPECT_EQ(falling->zdTextColor->collectorKey(), flat->collectorKey());
        EXPECT_EQ(falling->xianjiaTextColor->collectorKey(), down->collectorKey());

        // Each pass clears its stack and hides its window before the next one shows its own.
        navigation->popToRootViewControllerAnimated(false);
        window->setHidden(true);
    }
}

// A reply with no rankings changes nothing; an ascending one replaces the rows shown.
TEST_F(DetailConstituents, TheListShowsExactlyTheRowsOfTheLatestReply) {
    auto index = open(record("000003", 2, 16, "B股指数"));
    const auto a = quoteRow("600000", "浦发银行", 1052, 312, 145), b = quoteRow("600004", "白云机场", 1388, -20, 98);
    index->takeStockRankReply(rankReply(true, {a, b}));
    // This reply holds no ranking and so no direction; the two rows from before must stay.
    index->takeStockRankReply(protobuf::multi_stockRank_rep());
    ASSERT_EQ(index->cfgDataArr_.size(), 2u);
    EXPECT_EQ(index->cfgDataArr_[0]->stock_code(), "600000");
    // Rows are replaced, not merged: the shown list goes from two rows to one. Being ascending,
    // the reply fills the falling list and leaves the rising list with its two rows, as the last
    // check confirms.
    index->takeStockRankReply(rankReply(false, {b}));
    ASSERT_EQ(index->cfgDataArr_.size(), 1u);
    EXPECT_EQ(index->cfgDataArr_[0]->stock_code(), "600004");
    EXPECT_EQ(index->cfgDfDataArr_, index->cfgDataArr_);
    EXPECT_EQ(index->cfgZfDataArr_.size(), 2u);
}

// A real tap on a constituent opens its detail screen with the index screen as delegate and the row's index path;
// its back button returns past the index screen to the list that opened the index.
TEST_F(DetailConstituents, ATapOpensTheConstituentAndBackLeavesTheWholeChain) {
    auto index = openIndex();
    ASSERT_GE(index->cfgDataArr_.size(), 3u);
    auto cell = cellAt(*index, 0);
    ASSERT_TRUE(cell);
    platform::Point centre;
    ASSERT_TRUE(platform::ui::drive::centerInWindow(*cell, centre));
    // The hit test shows that nothing covers the cell at its centre. The view found may be a label
    // inside the cell, so any descendant will do.
    auto hit = platform::ui::drive::hitView(window, centre);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->isDescendantOfView(cell.get())) << hit->className() << " " << centre.y;
    ASSERT_TRUE(platform::ui::drive::tap(*cell));
    ASSERT_TRUE(advanceAndWaitForReplies());
    auto constituent = std::dynamic_pointer_cast<Detail>(navigation->topViewController());
    ASSERT_TRUE(constituent);
    ASSERT_NE(constituent, index);
    // The constituent's screen is given the row object itself, as the pointers compare equal.
    EXPECT_EQ(constituent->reqStockData(), index->cfgDataArr_[0]);
    EXPECT_EQ(constituent->fsKLineVerDelegate(), index);
    EXPECT_EQ(constituent->indexPath(), IndexPath::forItem(0, 0));
    ASSERT_TRUE(constituent->lastStockRes);
    EXPECT_EQ(constituent->lastStockRes->details_data().stock_code(), index->cfgDataArr_[0]->stock_code());

    // A row past the list opens nothing.
    index->NUV_HangQingGGTCollectionViewCellDidClick(IndexPath::forItem(10, 0));
    // This index has ten rows, 0 to 9, so item 10 is the first past the end; the click is called
    // directly because there is no cell to tap.
    EXPECT_EQ(navigation->topViewController(), constituent);

    // The constituent's delegate is the index screen, so a plain pop would stop there; the checks
    // expect both screens to be gone.
    constituent->navItemClickBack(nullptr);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(list->backs, 0) << "the index screen's own opener is not asked";
}

// With the index screen at the root of its stack there is nothing below it: back returns to the root.
TEST_F(DetailConstituents, BackFromAConstituentOfARootIndexScreenReturnsToTheRoot) {
    // The stack is built by hand because open() would put a list screen beneath the index. The
    // order is otherwise the same: show the screen, then give it the record.
    auto index = Detail::create();
    show<NUV_BaseNavigationController>(index);
    index->setReqStockData(record("999999", 2, 16, "上证指数"));
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(advanceAndWaitForReplies());
    // Two waits, as in openIndex(), bring the constituents in before a row is clicked.
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_FALSE(index->cfgDataArr_.empty());
    index->NUV_HangQingGGTCollectionViewCellDidClick(IndexPath::forItem(0, 0));
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    std::dynamic_pointer_cast<Detail>(navigation->topViewController())->navItemClickBack(nullptr);
    platform::RunLoop::main().runOnce();
    // Here the root is the index screen itself, so going back removes the constituent alone and
    // the stack falls from two screens to one.
    EXPECT_EQ(navigation->topViewController(), index);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

} // namespace
} // namespace detailtest
