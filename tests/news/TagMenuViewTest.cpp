// The collection-view channel editor on its own, driven by taps and a held finger on the test clock: what a tap
// does in and out of editing, what a drag starts, what closing reports, its geometry on narrow and wide screens,
// and what a person sees in editing mode.
#include "news/tab/NUV_TagCell.h"
#include "news/tab/NUV_TagHeaderView.h"
#include "news/tab/NUV_TagMenuView.h"

#include "news/data/NUV_TagModel.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "platform/ui/testing/Input.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Names = std::vector<std::string>;

std::shared_ptr<NUV_TagModel> tag(const std::string& text, int64_t index) {
    auto model = NUV_TagModel::create();
    model->text = text;
    model->index = index;
    return model;
}

// A model without text becomes an empty string instead of being skipped, so positions and length
// still match the list.
Names names(const NUV_TagMenuView::TagList& list) {
    Names out;
    for (const auto& model : list) out.push_back(model->text.value_or(""));
    return out;
}

// What the overlay reported when it closed.
struct Report {
    bool picked = false;
    int64_t index = 0;
    bool changed = false;
    Names selected;
    Names unSelected;
    // Memberwise equality also lets two std::optional<Report> be compared: an empty one equals
    // another empty one, never a filled report.
    bool operator==(const Report&) const = default;
};

// Lets the test library print a failed comparison in readable form. It has to stay in the
// namespace of Report to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Report& r) {
    out << "{" << r.picked << ", " << r.index << ", " << r.changed << ", [";
    for (const auto& n : r.selected) out << n << " ";
    out << "], [";
    for (const auto& n : r.unSelected) out << n << " ";
    return out << "]}";
}

// Order matters here: the first four stay put while editing, so the cases use item 1 as a fixed
// channel and items 4 and 5 as movable ones.
const Names kMine{"要闻", "滚动", "股票", "自选", "研报", "公告", "港股", "基金"};
const Names kOthers{"新股", "期货", "外汇"};

// Holds one open overlay and the last report it made. The helpers act through the buttons, cells
// and touches of that overlay, and a test may call open() again to start from the same lists.
class TagMenuViewTest : public testsupport::WidgetFixture {
public:
    void SetUp() override {
        WidgetFixture::SetUp();
        open();
    }
    // A fresh overlay on the window: the user's channels numbered 1, 2, 3, 4, 6, 8, 10, 12, the others 5, 9, 11.
    void open() {
        // The earlier overlay is taken off the window and its report dropped, so a case cannot see
        // what the one before it left behind.
        if (menu) menu->removeFromSuperview();
        report.reset();
        menu = NUV_TagMenuView::create(window->bounds());
        const std::vector<int64_t> mine{1, 2, 3, 4, 6, 8, 10, 12}, others{5, 9, 11};
        NUV_TagMenuView::TagList selected, unSelected;
        for (size_t i = 0; i < kMine.size(); ++i) selected.push_back(tag(kMine[i], mine[i]));
        for (size_t i = 0; i < kOthers.size(); ++i) unSelected.push_back(tag(kOthers[i], others[i]));
        menu->setSelectedList(selected);
        menu->setUnSelectedList(unSelected);
        // The completion stores into the fixture, so report stays empty for as long as the overlay
        // has not called back.
        menu->showInWindowWithCompletion([this](bool picked, int64_t index, bool changed,
                                                const NUV_TagMenuView::TagList& s, const NUV_TagMenuView::TagList& u) {
            report = Report{picked, index, changed, names(s), names(u)};
        });
        // Moves past the opening animation and gives the run loop one turn, so that tests start
        // from the settled overlay.
        clock.advance(NUV_TagMenuView::kAnimationDuration);
        RunLoop::main().runOnce(0);
    }
    // Belongs to the current menu. After open() this is another grid, so a reference to it must
    // not be kept across that call.
    CollectionView& grid() { return *menu->collectionView(); }
    // Layout runs first because cells exist only once the grid has been laid out. The result is
    // null when the grid has no cell there or it is of another type.
    std::shared_ptr<NUV_TagCell> cell(int64_t item, int64_t section = 0) {
        grid().layoutIfNeeded();
        return std::dynamic_pointer_cast<NUV_TagCell>(grid().cellForItemAtIndexPath(IndexPath::forItem(item, section)));
    }
    std::shared_ptr<NUV_TagHeaderView> header(int64_t section) {
        grid().layoutIfNeeded();
        return std::dynamic_pointer_cast<NUV_TagHeaderView>(grid().supplementaryViewForElementKind(
            kCollectionElementKindSectionHeader, IndexPath::forItem(0, section)));
    }
    // Taken from the layout attributes, so it needs no cell to be on screen. The point is in the
    // grid's own coordinates, as the finger helper is given the grid.
    Point centerOf(int64_t item, int64_t section = 0) {
        return grid().layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, section))->center();
    }
    // A failed ASSERT leaves just this helper; the calling test goes on and reports its own
    // mismatches too.
    void tapItem(int64_t item, int64_t section = 0) {
        auto shown = cell(item, section);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(drive::tap(*shown));
    }
    // The same button switches editing on and off, so a second call ends what the first began.
    void edit() { header(0)->editButton()->sendActionsForControlEvents(ControlEventTouchUpInside); }
    // The finger rests 0.6 s before it moves, long enough for the press to count as a hold. The
    // target centre is worked out after that hold, from the layout as it stands then.
    void drag(int64_t from, int64_t to) {
        auto finger = drive::HoldingFinger::press(grid(), centerOf(from));
        ASSERT_TRUE(finger);
        finger->hold(clock, 0.6);
        finger->moveTo(centerOf(to), 3);
        finger->lift();
    }
    void close() { menu->closeButton()->sendActionsForControlEvents(ControlEventTouchUpInside); }

    // Built with the fixture, so it is already in place when SetUp opens the first overlay and
    // advances time.
    TestClock clock;
    std::shared_ptr<NUV_TagMenuView> menu;
    std::optional<Report> report;
};

} // namespace

TEST_F(TagMenuViewTest, TapsDragsAndClosingReportWhatTheUserDid) {
    struct Case {
        const char* what;
        std::function<void(TagMenuViewTest&)> act;
        bool editing;
        Names selected;
        Names unSelected;
        std::optional<Report> report; // none: still open
    };
    // The sixth channel carries number 8. Leaving the user's list, it is expected between the
    // others numbered 5 and 9, so it becomes the second recommended channel and not the last.
    const Names sixthOut{"要闻", "滚动", "股票", "自选", "研报", "港股", "基金"};
    const Names fifthMoved{"要闻", "滚动", "股票", "自选", "公告", "研报", "港股", "基金"};
    // The new channel has number 5 but goes to the end of the user's list: joining appends, unlike
    // the way back, which places by number.
    const Names withNewShares{"要闻", "滚动", "股票", "自选", "研报", "公告", "港股", "基金", "新股"};
    const Case cases[] = {
        {"picking the third", [](auto& t) { t.tapItem(2); }, false, kMine, kOthers,
         Report{true, 2, false, kMine, kOthers}},
        {"a tap on one of the first four while editing",
         [](auto& t) {
             t.edit();
             t.tapItem(1);
         },
         true, kMine, kOthers, std::nullopt},
        {"a tap on the sixth while editing",
         [](auto& t) {
             t.edit();
             t.tapItem(5);
         },
         true,
         sixthOut,
         {"新股", "公告", "期货", "外汇"},
         std::nullopt},
        {"a recommended channel tapped without editing",
         [](auto& t) { t.tapItem(0, 1); },
         false,
         withNewShares,
         {"期货", "外汇"},
         std::nullopt},
        {"closing", [](auto& t) { t.close(); }, false, kMine, kOthers, Report{false, -1, false, kMine, kOthers}},
        {"dragging the fifth", [](auto& t) { t.drag(4, 5); }, true, fifthMoved, kOthers, std::nullopt},
        {"an order-only change, then closing",
         [](auto& t) {
             // The drag turns editing on by itself, with no press of the edit button. The lists
             // hold the same channels as before, yet the new order alone makes the report say
             // changed.
             t.drag(4, 5);
             t.close();
         },
         true, fifthMoved, kOthers, Report{false, -1, true, fifthMoved, kOthers}},
        {"a drag of one of the first four", [](auto& t) { t.drag(1, 5); }, false, kMine, kOthers, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        c.act(*this);
        // One second lets closing animations and delayed refills finish before the state is read.
        clock.advance(1);
        RunLoop::main().runOnce(0);
        // The fixture still owns the menu after it has left the window, so its mode and lists can
        // be read in the closed cases as well.
        EXPECT_EQ(menu->isInEditing, c.editing);
        EXPECT_EQ(names(menu->selectedList()), c.selected);
        EXPECT_EQ(names(menu->unSelectedList()), c.unSelected);
        EXPECT_EQ(report, c.report);
        // The overlay goes exactly when it reported.
        EXPECT_EQ(menu->superview() == nullptr, c.report.has_value());
        if (menu->superview()) {
            // The grids show the lists.
            EXPECT_EQ(grid().numberOfItemsInSection(0), int64_t(c.selected.size()));
            for (size_t i = 0; i < c.selected.size(); ++i)
                EXPECT_EQ(cell(int64_t(i))->titleLabel()->text(), c.selected[i]);
        }
    }
}

TEST_F(TagMenuViewTest, EditingShowsTheMarksFromTheFifthOnAndAMovedChannelIsRefilledAfterAMoment) {
    EXPECT_EQ(header(0)->tipLabel()->text(), "我的频道");
    EXPECT_EQ(header(0)->editButton()->currentTitle(), "编辑");
    EXPECT_EQ(header(0)->editingTipLabel()->text(), "");
    EXPECT_TRUE(header(1)->editButton()->hidden());
    EXPECT_EQ(header(1)->tipLabel()->text(), "推荐频道");
    for (int64_t i = 0; i < 8; ++i) EXPECT_TRUE(cell(i)->deleteImageView()->hidden()) << i;

    edit();
    EXPECT_EQ(header(0)->editButton()->currentTitle(), "完成");
    EXPECT_EQ(header(0)->editingTipLabel()->text(), "拖动可进行排序");
    for (int64_t i = 0; i < 8; ++i) EXPECT_EQ(cell(i)->deleteImageView()->hidden(), i < 4) << i;
    // Numbered above 4: dark; the fourth channel (number 4) stays light.
    EXPECT_TRUE(testsupport::near(cell(3)->titleLabel()->textColor(), testsupport::hex(0x888888)));
    EXPECT_TRUE(testsupport::near(cell(4)->titleLabel()->textColor(), testsupport::hex(0x333333)));

    // A recommended channel joins the user's grid with the grid's rule (number 4 is not above 4: light) and is
    // refilled 0.2 s later by the editor's rule (above 3: dark), the mark shown by both.
    menu->unSelectedList()[0]->index = 4;
    tapItem(0, 1);
    // At 0.1 s the delayed refill has not run, so the cell shows what the grid gave it; the
    // further 0.15 s below makes 0.25 s and passes the 0.2 s mark.
    clock.advance(0.1);
    EXPECT_EQ(cell(8)->titleLabel()->text(), "新股");
    EXPECT_FALSE(cell(8)->deleteImageView()->hidden());
    EXPECT_TRUE(testsupport::near(cell(8)->titleLabel()->textColor(), testsupport::hex(0x888888)));
    clock.advance(0.15);
    EXPECT_FALSE(cell(8)->deleteImageView()->hidden());
    EXPECT_TRUE(testsupport::near(cell(8)->titleLabel()->textColor(), testsupport::hex(0x333333)));

    // Editing off: the marks go.
    edit();
    // The second press of the edit button ends editing.
    EXPECT_TRUE(cell(8)->deleteImageView()->hidden());
}

TEST_F(TagMenuViewTest, GeometryFollowsTheScreenWidth) {
    struct Case {
        ScreenProfile profile;
        Size item;
        double inset;
        double mark;
    };
    for (const Case& c :
         {Case{ScreenProfiles::iPhone8(), {70, 30}, 13, 7}, Case{ScreenProfiles::iPhoneXR(), {77, 33}, 14, 7}}) {
        SCOPED_TRACE(c.profile.width);
        // The profile and the window size are set before open(), because the overlay takes its
        // frame from the window when it is created. The profile lasts for one pass of the loop.
        ScopedScreenProfile screen(c.profile);
        window->setFrame(Rect(0, 0, c.profile.width, c.profile.height));
        open();
        const double width = c.profile.width;
        EXPECT_EQ(menu->topHeaderView()->frame(), Rect(0, 0, width, 64));
        EXPECT_EQ(menu->closeButton()->frame(), Rect(width - 70, 0, 50, 64));
        EXPECT_EQ(grid().frame(), Rect(0, 64, width, c.profile.height - 64));
        EXPECT_EQ(header(0)->frame(), Rect(0, 0, width, 40));
        EXPECT_EQ(header(0)->tipLabel()->frame(), Rect(20, 0, 100, 40));
        EXPECT_EQ(header(0)->editingTipLabel()->frame(), Rect(110, 8, 200, 32));
        EXPECT_EQ(header(0)->editButton()->frame(), Rect(width - 70, 8, 50, 25));
        auto first = cell(0);
        EXPECT_EQ(first->frame().size, c.item);
        EXPECT_EQ(first->frame().minX(), c.inset);
        // 40 points of section header and 7 of inset above the first line.
        EXPECT_EQ(first->frame().minY(), 40 + 7);
        // Lines 5 points apart.
        const int64_t perLine = int64_t((width - 2 * c.inset + 2) / (c.item.width + 2));
        // Items sit 2 points apart and the last in a line needs no gap, hence the extra 2 in the
        // sum. At width 375 this gives (375 - 26 + 2) / 72 = 4.875, so four fit and item 4 opens
        // the second line.
        EXPECT_EQ(cell(perLine)->frame().minY(), first->frame().maxY() + 5);
        const double s = c.mark;
        // For an item 70 wide and s = 7 the mark starts at x 52.5 and y 3.5 and is 14 square, so
        // its right edge stays 3.5 inside the cell.
        EXPECT_EQ(first->deleteImageView()->frame(), Rect(c.item.width - 2.5 * s, 0.5 * s, 2 * s, 2 * s));
        // The background leaves 5 points free at the top and right, so the mark can overhang its
        // corner.
        EXPECT_EQ(first->bgView()->frame(), Rect(0, 5, c.item.width - 5, c.item.height - 5));
        EXPECT_EQ(first->bgView()->layer()->cornerRadius(), 15);
    }
}

TEST_F(TagMenuViewTest, EditingModeAsAPersonSeesIt) {
    // SetUp laid out its overlay before this measurer was in force, so a new one is opened under
    // it.
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    open();
    edit();
    // The finger is kept down until the end of the test, so the picture is taken in the middle of
    // a drag.
    auto lifted = drive::HoldingFinger::press(grid(), centerOf(6));
    lifted->hold(clock, 0.6);
    lifted->moveTo(Point(centerOf(6).x + 10, centerOf(6).y + 20));
    RunLoop::main().runOnce(0);
    auto shot = snapshotImage(*window, 2);
    ASSERT_TRUE(shot);
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "editing"));
    using testsupport::at;
    using testsupport::near;
    // The grid starts at 64 and its first header is 40 high, so y 100 is still in the header, and
    // x 5 is left of the label that starts at 20.
    EXPECT_TRUE(near(at(*shot, 5, 100), testsupport::hex(0xf3f3f3)));
    // The dark border of a tag numbered above 4 and the grey mark at its corner.
    const Rect fifth = cell(4)->frame();
    // The background begins 5 points below the cell's top, so 5.5 lands inside its border line.
    // The 20 points to the right clear the corner radius of 15.
    const Point border = grid().convertPointToView(Point(fifth.minX() + 20, fifth.minY() + 5.5), window.get());
    EXPECT_TRUE(near(at(*shot, border.x, border.y), testsupport::hex(0x333333), 0.15));
    // The mark's centre is 1.5 * 7 in from the right and down from the top; the further 3.5
    // samples halfway between the centre and its left edge.
    const Point mark =
        grid().convertPointToView(Point(fifth.maxX() - 1.5 * 7 - 3.5, fifth.minY() + 1.5 * 7), window.get());
    EXPECT_TRUE(near(at(*shot, mark.x, mark.y), testsupport::hex(0x888888), 0.1));
    lifted->lift();
}
