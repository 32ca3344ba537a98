// The older news list view: row geometry of its three styles, the style-2 title cut on each screen width, the
// separators, the "more" row, new-share rows, the placeholder, taps and pulls, and what a person sees day and night.
#include "news/older/NUV_NewsListTableView.h"

#include "new_shares/NUV_XinGuZiXunRes.h"
#include "news/older/NUV_NewsListTableViewDelegate.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using Rows = NUV_NewsListTableView::Rows;

namespace {

// Plays the page that owns the list. Tapped items are kept as pointers, so a test can check which
// object arrived and not just that a tap did; pulls are only counted.
class Owner : public NUV_NewsListTableViewDelegate {
public:
    std::vector<std::shared_ptr<platform::Object>> clicked;
    int pullsDown = 0, pullsUp = 0;
    void newsListTableViewClick(const std::shared_ptr<platform::Object>& item) override { clicked.push_back(item); }
    void startPullDownRefreshAction() override { ++pullsDown; }
    void startPullUpRefreshAction() override { ++pullsUp; }
};

// The default time lies on the day the fixture's clock is set to, so such a row counts as today's.
std::shared_ptr<platform::Object> news(const std::string& id, const std::string& title,
                                       const std::string& time = "2026-03-02 09:15") {
    auto row = NUV_ZHZiXunData::create();
    row->titleID = id;
    row->title = title;
    row->time = time;
    return row;
}

// A new-share row is a different class from a news row. Both go into the same array as plain
// objects, and the list has to tell them apart itself.
std::shared_ptr<platform::Object> share(const std::string& name, const std::string& date) {
    auto row = NUV_XinGuZiXunData::create();
    row->zqmc = name;
    row->fxrq = date;
    return row;
}

class OlderNewsListViewTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Row times are worded relative to the current day, so the clock is fixed; on another day
        // the expected "09:15" and "今天 09:15" would no longer hold.
        clock.setLocal(2026, 3, 2, 10, 30, 0);
    }
    // Builds a list as wide as the current screen, which is why a screen profile has to be in
    // place before the call. The delegate is set before the rows are loaded, and the layout is
    // forced at the end because the tests look up cells straight away.
    std::shared_ptr<NUV_NewsListTableView> list(int32_t type, double rowHeight, std::shared_ptr<Rows> rows,
                                                bool pull = false) {
        const double width = ui::Screen::main().bounds().size.width;
        auto view = NUV_NewsListTableView::create(platform::Rect(0, 0, width, 500), rowHeight, type, pull);
        view->newsListTableViewDelegate = owner;
        window->addSubview(view);
        view->reLoadListTableViewData(rows);
        view->tableView()->layoutIfNeeded();
        return view;
    }
    static std::shared_ptr<ui::TableViewCell> cell(NUV_NewsListTableView& view, int64_t row) {
        return view.tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0));
    }
    // Null comes back when the row has no cell or the tagged view is no label. The tags are the
    // list view's own constants, so a test needs no knowledge of the order of subviews.
    static std::shared_ptr<ui::Label> label(NUV_NewsListTableView& view, int64_t row, int64_t tag) {
        auto c = cell(view, row);
        return c ? std::dynamic_pointer_cast<ui::Label>(c->contentView()->viewWithTag(tag)) : nullptr;
    }
    static std::shared_ptr<ui::View> separator(NUV_NewsListTableView& view, int64_t row) {
        auto c = cell(view, row);
        return c ? c->contentView()->viewWithTag(NUV_NewsListTableView::kSeparatorTag) : nullptr;
    }
    // The array is shared with the list, not copied into it; the load-more test relies on seeing
    // it grow.
    static std::shared_ptr<Rows> rows(std::initializer_list<std::shared_ptr<platform::Object>> items) {
        return std::make_shared<Rows>(items);
    }

    platform::TestClock clock;
    // The fixture holds the owner, and a test may reset it to show what the list does once its
    // delegate is gone.
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

// Some expected frames contain thirds or a division by 1.3, so exact comparison of doubles would
// be too strict.
void expectNear(const platform::Rect& actual, const platform::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01);
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01);
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01);
}

} // namespace

TEST_F(OlderNewsListViewTest, RowGeometryOfTheThreeStylesAt375Points) {
    struct Case {
        int32_t type;
        double rowHeight;
        platform::Rect title, time;
    };
    // In style 1 the title ends at 15 + 280 = 295, where the time starts, and the time ends at
    // 360, 15 short of the edge. In style 0 the time sits below the title at 60 - 3.33 = 56.67. In
    // style 2 it takes the last third of the 355 points: x is 10 + 236.67 = 246.67, and y is 10 +
    // 46.15 = 56.15.
    const Case cases[] = {
        {1, 69, {15, 0, 280, 69}, {295, 0, 65, 69}},
        {0, 80, {10, 0, 355, 60}, {10, 60 - 10.0 / 3, 355, 20}},
        {2, 80, {10, 10, 355, 60}, {10 + 2 * 355.0 / 3, 10 + 60 / 1.3, 355.0 / 3, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto view =
            list(c.type, c.rowHeight, rows({news("1", "沪深两市成交额连续三日突破万亿元"), news("2", "第二条")}));
        expectNear(label(*view, 0, NUV_NewsListTableView::kTitleTag)->frame(), c.title);
        expectNear(label(*view, 0, NUV_NewsListTableView::kTimeTag)->frame(), c.time);
        // The line is half a point high and lies inside the row at its lower edge: a row of 69 has
        // it at 68.5. Its 15-point margins are the same in the three styles.
        expectNear(separator(*view, 0)->frame(), {15, c.rowHeight - 0.5, 345, 0.5});
        // Style 2 is the one whose table does not scroll by itself.
        EXPECT_EQ(view->tableView()->scrollEnabled(), c.type != 2);
        // The list is taken off the window so that the next style's list does not lie on top of
        // it.
        view->removeFromSuperview();
    }
}

// The four rows need 3 * 69 + 40 = 247 of the list's 500 points, so each of them is on screen and
// has a cell to inspect.
TEST_F(OlderNewsListViewTest, RowTextsTimesAndTheMoreRow) {
    auto view =
        list(1, 69,
             rows({news("1", "今天的资讯", "2026-03-02 09:15"), share("浦发银行", "20260305"),
                   news("2", "前天的资讯", "2026-02-28 16:00"), news(NUV_NewsListTableView::kMoreCellId, "查看更多")}));
    EXPECT_EQ(label(*view, 0, NUV_NewsListTableView::kTitleTag)->text(), "今天的资讯");
    // Style 1 shows the bare clock time for an item of the current day and a yy/MM/dd date for the
    // older one from 28 February.
    EXPECT_EQ(label(*view, 0, NUV_NewsListTableView::kTimeTag)->text(), "09:15");
    EXPECT_EQ(label(*view, 2, NUV_NewsListTableView::kTimeTag)->text(), "26/02/28");
    // A new-share row: the name and the issue date as they came, left aligned, an ordinary row.
    EXPECT_EQ(label(*view, 1, NUV_NewsListTableView::kTitleTag)->text(), "浦发银行");
    EXPECT_EQ(label(*view, 1, NUV_NewsListTableView::kTimeTag)->text(), "20260305");
    EXPECT_EQ(label(*view, 1, NUV_NewsListTableView::kTitleTag)->textAlignment(), platform::TextAlignment::Left);
    EXPECT_FALSE(separator(*view, 1)->hidden());
    // The "more" row: 40 high, centred across the screen, no separator; the last row has none either.
    EXPECT_EQ(view->tableViewHeightForRowAtIndexPath(*view->tableView(), platform::IndexPath::forRow(3, 0)), 40);
    auto more = label(*view, 3, NUV_NewsListTableView::kTitleTag);
    EXPECT_EQ(more->textAlignment(), platform::TextAlignment::Center);
    EXPECT_EQ(more->frame(), platform::Rect(0, 0, 375, 40));
    EXPECT_TRUE(separator(*view, 3)->hidden());

    // The separator rule is checked again without a "more" row: of two ordinary rows the first has
    // a line and the last has none. Style 0 also puts "今天" before the time of today's item.
    auto plain = list(0, 80, rows({news("1", "一"), news("2", "二")}));
    EXPECT_EQ(label(*plain, 0, NUV_NewsListTableView::kTimeTag)->text(), "今天 09:15");
    EXPECT_FALSE(separator(*plain, 0)->hidden());
    EXPECT_TRUE(separator(*plain, 1)->hidden());
}

// The title has 40 characters. On 375- and 320-point screens 34 of them stay, on a 414-point
// screen 37, each time followed by three dots; the short title gets no dots.
TEST_F(OlderNewsListViewTest, TheStockDetailStyleCutsLongTitlesByTheScreenWidth) {
    const std::string title = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    struct Case {
        const char* profile;
        size_t shown;
    };
    for (const Case& c : {Case{"375x667@2", 34}, Case{"414x736@3", 37}, Case{"320x568@2", 34}}) {
        SCOPED_TRACE(c.profile);
        ui::ScreenProfile profile;
        ASSERT_TRUE(ui::ScreenProfiles::parse(c.profile, profile));
        // Has to be in place before list(), which takes its width from the screen; the former
        // screen returns at the end of each round.
        ui::ScopedScreenProfile screenSize(profile);
        auto view = list(2, 80, rows({news("1", title), news("2", "短标题")}));
        // The cut is counted in UTF-16 units. Cutting the UTF-8 string after 34 bytes would leave
        // 11 of these three-byte characters and a broken twelfth.
        const std::u16string units = platform::text::toUtf16(title);
        EXPECT_EQ(label(*view, 0, NUV_NewsListTableView::kTitleTag)->text(),
                  platform::text::fromUtf16(units.substr(0, c.shown)) + "...");
        EXPECT_EQ(label(*view, 1, NUV_NewsListTableView::kTitleTag)->text(), "短标题");
        view->removeFromSuperview();
    }
}

TEST_F(OlderNewsListViewTest, AnEmptyListShowsThePlaceholderOnlyWhenAsked) {
    // Null rows are allowed. With the flag still off, the table stays visible even though it has
    // nothing to show.
    auto view = list(1, 69, nullptr);
    view->setPlaceBackgroundText("暂无自选股资讯");
    view->setPlaceBackgroundImage(platform::Image::named("ZiXun_NoZixuan"));
    EXPECT_FALSE(view->tableView()->hidden());
    // Setting the flag is followed by a reload, since that is where the list decides between the
    // table and the placeholder.
    view->bShowPlaceImageAndText = true;
    view->reLoadListTableViewData(std::make_shared<Rows>());
    EXPECT_TRUE(view->tableView()->hidden());
    EXPECT_EQ(view->placeLabel()->text(), "暂无自选股资讯");
    // Both parts are centred: the label starts at (375 - 150) / 2 = 112.5 and the image at 157.5.
    // The image ends at 90 + 60 = 150, which leaves 15 points above the label at 165.
    EXPECT_EQ(view->placeLabel()->frame(), platform::Rect((375 - 150) / 2.0, 165, 150, 20));
    EXPECT_EQ(view->placeImageView()->frame(), platform::Rect((375 - 60) / 2.0, 90, 60, 60));
    // Loading a row brings the table back while the flag remains set, so the flag alone does not
    // hide it.
    view->reLoadListTableViewData(rows({news("1", "一")}));
    EXPECT_FALSE(view->tableView()->hidden());
}

TEST_F(OlderNewsListViewTest, TapsPullsAndLoadMoreGrowTheOwnersArray) {
    auto shared = rows({news("1", "一"), news("2", "二")});
    auto view = list(1, 69, shared, true);
    view->tableViewDidSelectRowAtIndexPath(*view->tableView(), platform::IndexPath::forRow(1, 0));
    // Row 5 does not exist in a list of two. The tap must be dropped, so only the first tap has
    // reached the owner.
    view->tableViewDidSelectRowAtIndexPath(*view->tableView(), platform::IndexPath::forRow(5, 0));
    ASSERT_EQ(owner->clicked.size(), 1u);
    EXPECT_EQ(owner->clicked[0], (*shared)[1]);

    // New rows are appended to the very array the owner passed in, so the owner's count and the
    // table's row count both become 3 without another full load.
    view->loadAddTableViewData({news("3", "三")});
    EXPECT_EQ(shared->size(), 3u);
    EXPECT_EQ(view->tableView()->numberOfRowsInSection(0), 3);

    view->pullDownRefreshAction();
    view->pullUpRefreshAction();
    EXPECT_EQ(owner->pullsDown, 1);
    EXPECT_EQ(owner->pullsUp, 1);
    // The list does not keep its owner alive. After this reset the pull finds no delegate and has
    // to return quietly; the counters are gone with the owner, so coming back at all is the check.
    owner.reset();
    view->pullDownRefreshAction(); // the owner is gone: nothing
}

TEST_F(OlderNewsListViewTest, TheListDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        // The style name and the type number are switched together, and the list is created
        // afterwards so that it is built in the new colours.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        auto view =
            list(1, 69,
                 rows({news("1", "沪深两市成交额连续三日突破万亿元", "2026-03-02 09:35"),
                       news("2", "央行开展逆回购操作，维护流动性合理充裕", "2026-03-01 18:20"),
                       share("浦发银行", "20260305"), news(NUV_NewsListTableView::kMoreCellId, "查看更多", "")}));
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-older-list"));
        // The colour is looked up at the time of the call, so the same key gives the day colour in
        // one round and the night colour in the other.
        auto skinColour = [](const char* key) {
            return *UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeColor)->uq_color();
        };
        const auto background = skinColour("News_Color_ListCellBack");
        // The rows end at 3 * 69 + 40 = 247, so this point lies in the empty part of the 500-point
        // list, where the cell background colour must show too.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 187, 400), background, 0.03));
        const auto title = skinColour("News_FontColor_ListCellTitle");
        // The area is the first row's title frame in style 1. Glyph edges are blended, so pixels
        // close to the title colour count, and more than 30 of them show that the text is there.
        EXPECT_GT(testsupport::count(*shot, platform::Rect(15, 0, 280, 69), title, 0.05), 30);
        view->removeFromSuperview();
    }
}
