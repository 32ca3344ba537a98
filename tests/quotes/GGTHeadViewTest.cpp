/*
 * Checks the quota head view and two quota cells by their frames, texts, colours and taps, without
 * taking pictures. The head view gets its item count and fonts first and its titles and values
 * after that; setting those arrays is what brings the items up to date, so a date set earlier
 * shows from then on. Labels and images are found by tag inside an item. Frames are compared with
 * exact numbers, which depend on the 375-point width given to the views.
 */
#include "quotes/pages/NUV_GGTHeadView.h"
#include "quotes/pages/NUV_HangQingGGTEDCollectionViewCell.h"
#include "quotes/pages/UQ_HangQingGGTEDCollectionViewCell.h"

#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Rect;

namespace {

class Taps : public NUV_GGTHeadViewDelegate {
public:
    std::vector<int64_t> seen;
    void NUV_GGTHeadViewDidSelected(int64_t index) override { seen.push_back(index); }
};

class GGTHeadViewTest : public testsupport::WidgetFixture {
protected:
    // The item count and the fonts are set before any array, so the items exist and have their
    // fonts when the values arrive. The view goes into the window so that taps can reach it.
    std::shared_ptr<NUV_GGTHeadView> makeView(int64_t items) {
        auto view = NUV_GGTHeadView::create(Rect{0, 0, 375, 120});
        view->setViewNum(items);
        view->titleFont = platform::Font::systemFont(12);
        view->valueFont = platform::Font::systemFont(24);
        window->addSubview(view);
        return view;
    }
    // The tags repeat from item to item, so the search starts at one item and not at the whole
    // view.
    static std::shared_ptr<ui::Label> label(NUV_GGTHeadView& view, int64_t item, int64_t tag) {
        return std::dynamic_pointer_cast<ui::Label>(view.itemAt(item)->viewWithTag(tag));
    }
};

} // namespace

// The figure shows its last character apart, after a blank, in the unit font when one is set.
TEST_F(GGTHeadViewTest, TheFiguresLastCharacterStandsApartInTheUnitFont) {
    struct Case {
        const char* value;
        bool unitFont;
        const char* shown;
    } cases[] = {
        {"420.00亿", true, "420.00 亿"},
        {"420.00亿", false, "420.00 亿"},
        {"--", true, "- -"},
        {"7", true, " 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new view for every case keeps a unit font set in one case from reaching the next,
        // which may have none.
        auto view = makeView(1);
        if (c.unitFont) view->setUnitFont(platform::Font::systemFont(12));
        view->setTitleArray({"额度"});
        view->setValueArray({c.value});
        auto figure = label(*view, 0, NUV_GGTHeadView::kValueTag);
        EXPECT_EQ(figure->text(), c.shown);
        const auto attributed = figure->attributedText();
        // The index is taken from the shown text, after the blank went in: " 7" has length 2, so
        // the character to examine is at 1.
        const size_t last = platform::text::length(c.shown) - 1;
        ASSERT_TRUE(attributed.attributesAt(last).font);
        // With no unit font the last character keeps the value font's 24 points.
        EXPECT_EQ(attributed.attributesAt(last).font->pointSize(), c.unitFont ? 12 : 24);
        EXPECT_EQ(label(*view, 0, NUV_GGTHeadView::kTitleTag)->frame().minY(), 21);
        view->removeFromSuperview();
    }
}

// Two items: halves of the card, a separator on the first only, the corner image on the last only, taps by index;
// the date waits for the next layout; the shadow strip only in the light skin.
TEST_F(GGTHeadViewTest, ItemsSeparatorsCornerImageTapsDateAndShadow) {
    auto view = makeView(2);
    Taps taps;
    // The object lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // usual one would try to free a local variable.
    auto delegate = std::shared_ptr<Taps>(&taps, [](Taps*) {});
    view->delegate = delegate;
    view->lastViewTopImageName = "hangqing_home_moreRightArrow";
    view->setDate("今日为交易日 更新于2026-03-04 10:30:00");
    // Setting the date changes no label by itself. The two arrays set next bring the layout that
    // shows it.
    EXPECT_EQ(label(*view, 0, NUV_GGTHeadView::kDateTag)->text(), "");
    view->setTitleArray({"沪股通", "深股通"});
    view->setValueArray({"420.00亿", "336.00亿"});
    EXPECT_EQ(label(*view, 1, NUV_GGTHeadView::kDateTag)->text(), "今日为交易日 更新于2026-03-04 10:30:00");

    // Of the 120 points of height, 10 stay free above the card and 10 below, which leaves 100.
    EXPECT_EQ(view->contentView()->frame(), (Rect{0, 10, 375, 100}));
    for (int64_t i = 0; i < 2; ++i) {
        auto item = view->itemAt(i);
        EXPECT_EQ(item->frame(), (Rect{187.5 * double(i), 0, 187.5, 100}));
        auto separator = item->viewWithTag(NUV_GGTHeadView::kSeparatorTag);
        EXPECT_EQ(separator->hidden(), i == 1);
        // The line starts 1 point before the item's right edge, 187.5 - 1 = 186.5, and is centred
        // in the height: (100 - 35) / 2 = 32.5. The hidden one is placed too.
        EXPECT_EQ(separator->frame(), (Rect{186.5, 32.5, 0.5, 35}));
        auto corner = std::dynamic_pointer_cast<ui::ImageView>(item->viewWithTag(NUV_GGTHeadView::kCornerImageTag));
        EXPECT_EQ(corner->hidden(), i == 0);
        // The 12-point image touches the item's right edge: 187.5 - 12 = 175.5.
        EXPECT_EQ(corner->frame(), (Rect{175.5, 0, 12, 12}));
    }
    // The second item is tapped first, so the list {1, 0} proves that the index comes from the
    // item and not from the order of the taps.
    ASSERT_TRUE(ui::drive::tap(*view->itemAt(1)));
    ASSERT_TRUE(ui::drive::tap(*view->itemAt(0)));
    EXPECT_EQ(taps.seen, (std::vector<int64_t>{1, 0}));

    EXPECT_FALSE(view->shadowView()->hidden());
    NUV_Skin::setSkinType(1);
    // The strip is checked after this call, which applies the new skin to a view that already
    // exists.
    view->referView();
    EXPECT_TRUE(view->shadowView()->hidden());
    NUV_Skin::setSkinType(0);
}

// The quota row stays empty and transparent: nothing of its own is placed or coloured.
TEST_F(GGTHeadViewTest, TheQuotaRowIsAnEmptyPlaceholder) {
    auto cell = UQ_HangQingGGTEDCollectionViewCell::create(Rect{0, 0, 375, 110});
    EXPECT_TRUE(cell->clipsToBounds());
    EXPECT_EQ(cell->leftTouchView()->frame(), Rect{});
    EXPECT_EQ(cell->rightTouchView()->frame(), Rect{});
    // Passes both for no colour at all and for one with zero alpha.
    EXPECT_FALSE(cell->backgroundColor().has_value() && cell->backgroundColor()->alpha > 0);
    cell->setBackgroundColor(platform::Color::whiteColor());
    EXPECT_EQ(cell->contentView()->backgroundColor(), platform::Color::whiteColor());
    EXPECT_FALSE(cell->backgroundColor().has_value() && cell->backgroundColor()->alpha > 0);
}

// The older quota cell: title over value on the left, info over date on the right, below a 2-point gap; taps report
// its index path; a background colour goes to its content view.
TEST_F(GGTHeadViewTest, TheOlderQuotaCellLaysOutFourTextsAndReportsTaps) {
    class Delegate : public NUV_HangQingGGTEDCollectionViewCellDelegate {
    public:
        std::vector<platform::IndexPath> seen;
        void NUV_HangQingGGTEDCollectionViewCellDidClick(const platform::IndexPath& p) override { seen.push_back(p); }
    };
    auto delegate = std::make_shared<Delegate>();
    // The numbers below follow from this size: 2 + 30 + 30 = 62 in height, and two columns of (375
    // - 30) / 2 = 172.5 between margins of 15, the right one starting at 187.5.
    auto cell = NUV_HangQingGGTEDCollectionViewCell::create(Rect{0, 0, 375, 62});
    cell->title = "沪股通";
    cell->value = "420.00亿";
    cell->info = "今日为交易日";
    cell->date = "2026-03-04";
    cell->indexPath = platform::IndexPath::forItem(0, 1);
    cell->delegate = delegate;
    cell->setBackgroundColor(platform::Color::whiteColor());
    window->addSubview(cell);
    // Marks the cell and lays it out at once, so the frames can be read without a turn of the run
    // loop.
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->contentView()->backgroundColor(), platform::Color::whiteColor());
    EXPECT_EQ(cell->titleLabel()->frame(), (Rect{15, 2, 172.5, 30}));
    EXPECT_EQ(cell->valueLabel()->frame(), (Rect{15, 32, 172.5, 30}));
    EXPECT_EQ(cell->infoLabel()->frame(), (Rect{187.5, 2, 172.5, 30}));
    EXPECT_EQ(cell->dateLabel()->frame(), (Rect{187.5, 32, 172.5, 30}));
    EXPECT_EQ(cell->valueLabel()->text(), "420.00亿");
    EXPECT_EQ(cell->dateLabel()->text(), "2026-03-04");
    ASSERT_TRUE(ui::drive::tap(*cell));
    EXPECT_EQ(delegate->seen, (std::vector<platform::IndexPath>{platform::IndexPath::forItem(0, 1)}));
}
