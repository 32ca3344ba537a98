#include "widgets/NUV_PullRefresh.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <memory>

using platform::EdgeInsets;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using ui::RefreshState;

namespace {

struct Rows : ui::TableViewDataSource {
    int64_t count = 30;
    int64_t tableViewNumberOfRowsInSection(ui::TableView&, int64_t) override { return count; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                      const platform::IndexPath&) override {
        return ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::string("row"));
    }
};

// The screen that owns the list: it counts the loads the header and footers ask for.
struct ListScreen : platform::Object {
    int refreshes = 0, loads = 0;
    void refresh() { ++refreshes; }
    void loadMore() { ++loads; }
};

class PullRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        window = ui::Window::create();
        window->makeKeyAndVisible();
        table = ui::TableView::create(Rect(0, 0, 375, 667));
        table->setDataSource(rows);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
    void TearDown() override { window->setHidden(true); }

    // 30 rows of 44 points: 1320 of content, 653 of scrolling.
    static constexpr double kEnd = 1320 - 667;

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ListScreen> screen = std::make_shared<ListScreen>();
};

} // namespace

TEST_F(PullRefreshTest, HeaderShowsTheTwentyFourImagesInEveryStateWithoutTexts) {
    auto header = NUV_PullRefresh::headerWithRefreshingTarget(screen, &ListScreen::refresh);
    const auto& idle = header->images(RefreshState::Idle);
    ASSERT_EQ(idle.size(), 24u);
    EXPECT_EQ(header->images(RefreshState::Pulling), idle);
    EXPECT_EQ(header->images(RefreshState::Refreshing), idle);
    // In file order, read from the files.
    auto third = platform::Image::fromFile(*platform::Bundle::main()->pathForResource("RefreshImage_2", "png"));
    EXPECT_EQ(idle[2]->argb32(), third->argb32());
    EXPECT_TRUE(header->stateLabel()->hidden());
    EXPECT_TRUE(header->lastUpdatedTimeLabel()->hidden());

    auto background = ui::View::create();
    table->setBackgroundView(background);
    ui::RefreshHeader::attach(*table, header);
    EXPECT_EQ(ui::RefreshHeader::of(*table), header);
    // Above the table's background, which would hide it, and behind the rows.
    EXPECT_EQ(table->subviews()[0], background);
    EXPECT_EQ(table->subviews()[1], header);
    EXPECT_EQ(header->frame(), Rect(0, -54, 375, 54));
    header->layoutIfNeeded();
    EXPECT_EQ(header->imageView()->frame(), header->bounds());
    // Idle, it shows the frame for how far it is pulled.
    table->setContentOffset({0, -27});
    EXPECT_EQ(header->imageView()->image(), idle[12]);
    EXPECT_FALSE(header->imageView()->isAnimating());
}

TEST_F(PullRefreshTest, PulledFarEnoughAndLetGoTheHeaderRefreshesUntilEnded) {
    auto header = NUV_PullRefresh::headerWithRefreshingTarget(screen, &ListScreen::refresh);
    ui::RefreshHeader::attach(*table, header);
    ASSERT_TRUE(drive::pullToRefresh(*table));
    EXPECT_EQ(header->state(), RefreshState::Pulling);
    clock.advance(0.02); // the bounce back begins
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(table->contentInset().top, 54);
    EXPECT_EQ(table->contentOffset(), Point(0, -54));
    EXPECT_TRUE(header->imageView()->isAnimating());
    EXPECT_EQ(screen->refreshes, 0);
    clock.advance(ui::RefreshComponent::kOpenDuration);
    EXPECT_EQ(screen->refreshes, 1);
    clock.advance(5);
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_EQ(table->contentOffset(), Point(0, -54));

    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    EXPECT_TRUE(header->lastUpdatedTime());
}

TEST_F(PullRefreshTest, AShortPullOnlyBouncesBack) {
    auto header = NUV_PullRefresh::headerWithRefreshingTarget(screen, &ListScreen::refresh);
    ui::RefreshHeader::attach(*table, header);
    drive::pullToRefresh(*table, 80); // 40 points of the 54
    EXPECT_EQ(header->state(), RefreshState::Idle);
    clock.advance(1);
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    EXPECT_EQ(screen->refreshes, 0);
}

TEST_F(PullRefreshTest, BeginRefreshingInCodeOpensTheHeaderAndRunsTheAction) {
    auto header = NUV_PullRefresh::headerWithRefreshingTarget(screen, &ListScreen::refresh);
    ui::RefreshHeader::attach(*table, header);
    table->setContentOffset({0, 300});
    header->beginRefreshing();
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(table->contentOffset(), Point(0, -54));
    clock.advance(ui::RefreshComponent::kOpenDuration);
    EXPECT_EQ(screen->refreshes, 1);
    // A second begin changes nothing.
    header->beginRefreshing();
    clock.advance(1);
    EXPECT_EQ(screen->refreshes, 1);
    // A released screen is not called.
    header->endRefreshing();
    screen.reset();
    header->beginRefreshing();
    clock.advance(1);
}

TEST_F(PullRefreshTest, BackFooterIsPulledPastTheEndAndKnowsNoMoreData) {
    auto footer = NUV_PullRefresh::footerWithRefreshingTarget(screen, &ListScreen::loadMore);
    EXPECT_EQ(footer->stateLabel()->textColor(), NUV_HexToUIColor::nuv_colorWithHexString("858585"));
    ui::RefreshFooter::attach(*table, footer);
    EXPECT_EQ(ui::RefreshFooter::of(*table), footer);
    EXPECT_EQ(footer->frame(), Rect(0, 1320, 375, 44));
    EXPECT_EQ(table->contentInset(), EdgeInsets());

    table->setContentOffset({0, kEnd});
    drive::dragScrollView(*table, {0, 150}, false); // 75 points past the end
    EXPECT_EQ(footer->state(), RefreshState::Pulling);
    clock.advance(0.02);
    EXPECT_EQ(footer->state(), RefreshState::Refreshing);
    EXPECT_EQ(table->contentInset().bottom, 44);
    EXPECT_EQ(table->contentOffset(), Point(0, kEnd + 44));
    clock.advance(ui::RefreshComponent::kOpenDuration);
    EXPECT_EQ(screen->loads, 1);
    EXPECT_EQ(footer->stateLabel()->text(), footer->title(RefreshState::Refreshing));

    // The page brought ten more rows.
    rows->count = 40;
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(footer->frame().origin.y, 1760);
    footer->endRefreshing();
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(table->contentOffset(), Point(0, kEnd + 44));

    // The last page: no more pulling to load.
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->state(), RefreshState::NoMoreData);
    EXPECT_EQ(footer->stateLabel()->text(), footer->title(RefreshState::NoMoreData));
    table->setContentOffset({0, 1760 - 667});
    drive::dragScrollView(*table, {0, 150}, false);
    clock.advance(1);
    EXPECT_EQ(footer->state(), RefreshState::NoMoreData);
    EXPECT_EQ(screen->loads, 1);
    footer->resetNoMoreData();
    EXPECT_EQ(footer->state(), RefreshState::Idle);
    drive::dragScrollView(*table, {0, 150}, false);
    clock.advance(1);
    EXPECT_EQ(screen->loads, 2);
}

TEST_F(PullRefreshTest, BackFooterBelowShortContentSitsAtTheBottomEdge) {
    rows->count = 3;
    table->reloadData();
    table->layoutIfNeeded();
    auto footer = NUV_PullRefresh::footerWithRefreshingTarget(screen, &ListScreen::loadMore);
    ui::RefreshFooter::attach(*table, footer);
    EXPECT_EQ(footer->frame().origin.y, 667);
    footer->beginRefreshing();
    // The inset covers the empty part of the view and the footer.
    EXPECT_EQ(table->contentInset().bottom, 667 - 132 + 44);
    EXPECT_EQ(table->contentOffset(), Point(0, 44));
    footer->endRefreshing();
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
}

TEST_F(PullRefreshTest, AutoFooterLoadsWhenTheEndIsReached) {
    auto footer = NUV_PullRefresh::footerWithRefreshingAutoNormalTarget(screen, &ListScreen::loadMore);
    EXPECT_EQ(footer->stateLabel()->textColor(), NUV_HexToUIColor::nuv_colorWithHexString("858585"));
    ui::RefreshFooter::attach(*table, footer);
    EXPECT_EQ(footer->frame(), Rect(0, 1320, 375, 44));
    EXPECT_EQ(table->contentInset().bottom, 44);

    // A flick that ends at the end of the content.
    drive::dragScrollView(*table, {0, 400}, true);
    clock.advance(3);
    EXPECT_EQ(table->contentOffset(), Point(0, kEnd + 44));
    EXPECT_EQ(footer->state(), RefreshState::Refreshing);
    EXPECT_EQ(screen->loads, 1);
    // Moving about while it loads asks for nothing more.
    table->setContentOffset({0, kEnd});
    table->setContentOffset({0, kEnd + 44});
    clock.advance(0);
    EXPECT_EQ(screen->loads, 1);

    footer->endRefreshing();
    table->setContentOffset({0, 100});
    table->setContentOffset({0, kEnd + 44});
    clock.advance(0);
    EXPECT_EQ(screen->loads, 2);

    footer->endRefreshingWithNoMoreData();
    table->setContentOffset({0, 100});
    table->setContentOffset({0, kEnd + 44});
    clock.advance(0);
    EXPECT_EQ(screen->loads, 2);
    EXPECT_EQ(footer->stateLabel()->text(), footer->title(RefreshState::NoMoreData));
    footer->resetNoMoreData();
    table->setContentOffset({0, 100});
    table->setContentOffset({0, kEnd + 44});
    clock.advance(0);
    EXPECT_EQ(screen->loads, 3);
}

TEST_F(PullRefreshTest, AutoFooterHiddenOrRemovedGivesItsInsetBack) {
    auto footer = NUV_PullRefresh::footerWithRefreshingAutoNormalTarget(screen, &ListScreen::loadMore);
    ui::RefreshFooter::attach(*table, footer);
    footer->setHidden(true);
    EXPECT_EQ(table->contentInset().bottom, 0);
    table->setContentOffset({0, kEnd});
    clock.advance(0);
    EXPECT_EQ(screen->loads, 0);
    footer->setHidden(false);
    EXPECT_EQ(table->contentInset().bottom, 44);
    footer->removeFromSuperview();
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_FALSE(ui::RefreshFooter::of(*table));
    // A new footer takes the old one's place.
    auto back = NUV_PullRefresh::footerWithRefreshingTarget(screen, &ListScreen::loadMore);
    ui::RefreshFooter::attach(*table, footer);
    ui::RefreshFooter::attach(*table, back);
    EXPECT_EQ(ui::RefreshFooter::of(*table), back);
    EXPECT_EQ(table->contentInset().bottom, 0);
}

TEST_F(PullRefreshTest, FootersCanHideWhileTheTableHasNoRows) {
    auto footer = NUV_PullRefresh::footerWithRefreshingAutoNormalTarget(screen, &ListScreen::loadMore);
    footer->setAutomaticallyHidden(true);
    rows->count = 0;
    table->reloadData();
    table->layoutIfNeeded();
    ui::RefreshFooter::attach(*table, footer);
    EXPECT_TRUE(footer->hidden());
    EXPECT_EQ(table->contentInset().bottom, 0);
    rows->count = 30;
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_FALSE(footer->hidden());
    EXPECT_EQ(table->contentInset().bottom, 44);
    EXPECT_EQ(footer->frame().origin.y, 1320);
    rows->count = 0;
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_TRUE(footer->hidden());
    // Without the setting a footer stays.
    auto back = NUV_PullRefresh::footerWithRefreshingTarget(screen, &ListScreen::loadMore);
    ui::RefreshFooter::attach(*table, back);
    EXPECT_FALSE(back->hidden());
}

// A list shorter than its view is still pulled down to refresh.
TEST_F(PullRefreshTest, AShortListIsPulledDownToo) {
    auto scroll = ui::ScrollView::create(Rect(0, 0, 375, 667));
    scroll->setContentSize({375, 100});
    window->addSubview(scroll);
    auto header = NUV_PullRefresh::headerWithRefreshingTarget(screen, &ListScreen::refresh);
    ui::RefreshHeader::attach(*scroll, header);
    EXPECT_TRUE(scroll->alwaysBounceVertical());
    ASSERT_TRUE(drive::pullToRefresh(*scroll));
    clock.advance(0.02 + ui::RefreshComponent::kOpenDuration);
    EXPECT_EQ(screen->refreshes, 1);
}
