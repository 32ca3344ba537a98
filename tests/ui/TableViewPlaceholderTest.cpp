/*
 * Checks the placeholder an empty table shows and the row heights the table measures with a
 * template cell. One Lists object answers as data source, delegate, placeholder source and
 * placeholder delegate, and its counters show how often the table asked. Tests change its public
 * fields and then trigger a reload, an empty update or a layout, since the table does not notice
 * such changes by itself.
 */
#include "platform/graphics/Image.h"
#include "platform/ui/EmptyDataSet.h"
#include "platform/ui/EmptyDataSetView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using namespace platform::ui;

namespace {

// A cell whose height is its text's length (one point a character), so a measurement shows what it measured.
class LengthCell : public TableViewCell {
    APP_OBJECT(LengthCell, TableViewCell)

public:
    std::string content;
    Size sizeThatFits(Size size) const override { return Size(size.width, static_cast<double>(content.size())); }

protected:
    LengthCell() = default;
};

class Lists : public TableViewDataSource,
              public TableViewDelegate,
              public EmptyDataSetSource,
              public EmptyDataSetDelegate {
public:
    std::vector<std::string> rows;
    std::shared_ptr<Image> image = Image::withColor(Color::rgba(1, 0, 0), {100, 100});
    std::string title = "nothing here";
    bool allowScroll = false;
    // Counts image questions only; the title question leaves it alone.
    int sourceAsked = 0;
    int taps = 0;
    // Counts runs of the configure callback, which means real measurements and not answers from
    // kept heights.
    int configured = 0;

    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t) override { return static_cast<int64_t>(rows.size()); }
    // The shown cell gets no content; just the measuring callback below fills it in, which is
    // enough because the tests look at heights.
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        return table.dequeueReusableCellWithIdentifier("length", p);
    }
    // The callback runs only when no kept height answers for this row. It reads the text from rows
    // at that moment, so a changed text has no effect on the height until the row is measured
    // again.
    std::optional<double> tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        return table.heightForCellWithIdentifier("length", p, [this, p](TableViewCell& cell) {
            ++configured;
            dynamic_cast<LengthCell&>(cell).content = rows[static_cast<size_t>(p.row)];
        });
    }
    std::shared_ptr<Image> imageForEmptyDataSet(ScrollView&) override {
        ++sourceAsked;
        return image;
    }
    std::optional<AttributedString> titleForEmptyDataSet(ScrollView&) override {
        if (title.empty()) return std::nullopt;
        return AttributedString(title);
    }
    bool emptyDataSetShouldAllowScroll(ScrollView&) override { return allowScroll; }
    void emptyDataSetDidTapView(ScrollView&, View&) override { ++taps; }
};

class TableViewPlaceholderTest : public ::testing::Test {
protected:
    // The cell class is registered before the data source is set, so the identifier is known when
    // rows are first asked for. Separators are off to keep heights equal to text lengths. The
    // closing layout puts the placeholder in place, since rows start out empty.
    void SetUp() override {
        lists = std::make_shared<Lists>();
        table = TableView::create(Rect(0, 0, 375, 600));
        table->registerClass<LengthCell>("length");
        table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        window = Window::create();
        window->addSubview(table);
        window->makeKeyAndVisible();
        table->setDataSource(lists);
        table->setDelegate(lists);
        table->setEmptyDataSetSource(lists);
        table->setEmptyDataSetDelegate(lists);
        table->layoutIfNeeded();
    }

    std::shared_ptr<Lists> lists;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Window> window;
};

TEST_F(TableViewPlaceholderTest, AnEmptyTableShowsTheSourcesImageAboveItsTitleUntilRowsCome) {
    auto placeholder = table->emptyDataSetView();
    ASSERT_TRUE(placeholder);
    placeholder->layoutIfNeeded();
    EXPECT_EQ(placeholder->frame(), Rect(0, 0, 375, 600));
    EXPECT_EQ(placeholder->imageView()->image(), lists->image);
    EXPECT_EQ(placeholder->titleLabel()->text(), "nothing here");
    auto imageFrame = placeholder->imageView()->frame();
    auto titleFrame = placeholder->titleLabel()->frame();
    // Half of the 375-point width.
    EXPECT_DOUBLE_EQ(imageFrame.midX(), 187.5);
    EXPECT_DOUBLE_EQ(titleFrame.minY(), imageFrame.maxY() + EmptyDataSetView::kImageTitleSpacing);
    EXPECT_NEAR(imageFrame.minY() - 0, 600 - titleFrame.maxY(), 0.5); // the pair is centred

    lists->rows = {"a"};
    table->reloadData();
    EXPECT_TRUE(table->emptyDataSetView()) << "the placeholder follows the data at the next layout";
    table->layoutIfNeeded();
    EXPECT_FALSE(table->emptyDataSetView());
    EXPECT_TRUE(table->scrollEnabled());

    lists->rows.clear();
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_TRUE(table->emptyDataSetView());
}

TEST_F(TableViewPlaceholderTest, ScrollingWhileEmptyIsTheDelegatesChoiceAndComesBackWithRows) {
    EXPECT_FALSE(table->scrollEnabled());
    // A changed answer counts once the placeholder is reloaded; no layout pass is needed in
    // between.
    lists->allowScroll = true;
    table->reloadEmptyDataSet();
    EXPECT_TRUE(table->scrollEnabled());
    lists->allowScroll = false;
    table->reloadEmptyDataSet();
    EXPECT_FALSE(table->scrollEnabled());
    lists->rows = {"a"};
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_TRUE(table->scrollEnabled());
}

TEST_F(TableViewPlaceholderTest, ATapReachesTheDelegateAndAReloadAsksTheSourceAgain) {
    // Setup has already made the table ask, so the test compares with the count so far.
    int asked = lists->sourceAsked;
    // With neither title nor image the placeholder stays in the table with both parts hidden, and
    // it still takes taps.
    lists->title.clear();
    lists->image = nullptr;
    table->reloadEmptyDataSet();
    EXPECT_EQ(lists->sourceAsked, asked + 1);
    auto placeholder = table->emptyDataSetView();
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->imageView()->hidden());
    EXPECT_TRUE(placeholder->titleLabel()->hidden());
    ASSERT_TRUE(drive::tap(*placeholder));
    EXPECT_EQ(lists->taps, 1);
}

TEST_F(TableViewPlaceholderTest, WithoutASourceNothingShows) {
    table->setEmptyDataSetSource(std::weak_ptr<EmptyDataSetSource>());
    EXPECT_FALSE(table->emptyDataSetView());
}

TEST_F(TableViewPlaceholderTest, TemplateHeightsAreKeptPerRowUntilThatRowReloads) {
    lists->rows = {"aaaa", "bbbbbbbb", "cc"};
    table->reloadData();
    table->layoutIfNeeded();
    // Row 0 is 4 points high, so row 1 starts at 4 and its eight characters make it 8 high. Three
    // rows cost three measurements.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), Rect(0, 4, 375, 8));
    EXPECT_EQ(lists->configured, 3);
    EXPECT_EQ(table->visibleCells().size(), 3u) << "the template cell is never shown";

    // An empty update asks the heights again; the kept ones answer.
    table->beginUpdates();
    table->endUpdates();
    EXPECT_EQ(lists->configured, 3);

    // The new text would measure 1, but an update that names no row keeps the old 8.
    lists->rows[1] = "b";
    table->beginUpdates();
    table->endUpdates();
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)).size.height, 8) << "kept until reloaded";
    table->reloadRowsAtIndexPaths({IndexPath::forRow(1, 0)}, TableViewRowAnimation::None);
    EXPECT_EQ(lists->configured, 4) << "only the reloaded row is measured again";
    // Row 2 moves up: 4 for row 0 plus the new 1 for row 1 puts it at 5.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(2, 0)), Rect(0, 5, 375, 2));

    // A full reload drops the kept heights of all three rows, so the count goes from 4 to 7.
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(lists->configured, 7);

    table->setFrame(Rect(0, 0, 320, 600));
    // No section is named, yet the heights are asked again, and those kept for width 375 do not
    // serve width 320: 7 plus 3 makes 10.
    table->reloadSections({}, TableViewRowAnimation::None);
    EXPECT_EQ(lists->configured, 10) << "another width measures again";

    // Where the table draws separators, a row is its content and the line below it.
    table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    table->reloadData();
    // Four characters plus a separator line of 0.5.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).size.height, 4.5);
}

TEST_F(TableViewPlaceholderTest, AnUnregisteredIdentifierMeasuresNothing) {
    // The result is 0 even with a null callback, as there is no cell to configure.
    EXPECT_EQ(table->heightForCellWithIdentifier("none", IndexPath::forRow(0, 0), nullptr), 0);
}

} // namespace
