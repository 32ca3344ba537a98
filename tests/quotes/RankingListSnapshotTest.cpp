/*
 * Takes pictures of three pushed list screens in the day and the night skin, and checks them by
 * counting pixels near the skin's colours inside view rectangles. Each pass of a test builds a new
 * list, hands it to openIn, takes a snapshot at scale 2, writes it out and then probes it. The
 * skin must be set before the screens are built and before a colour is looked up, because the
 * expected colours come from the current skin. The rectangles are in window points and are read
 * from the live views, so the probes follow the layout.
 */
#include "RankingListFixture.h"

#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_HistoryStockViewController.h"
#include "quotes/NUV_ZPDHeadView.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_rightListTableCell.h"
#include "quotes/table/NUV_sortBotton.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace quotestest;
using platform::Color;
using platform::IndexPath;
using platform::Rect;
using testsupport::count;
namespace ui = platform::ui;

namespace {

class RankingListSnapshotTest : public RankingListFixture {
protected:
    // Looks the key up at the time of the call, so the answer belongs to the skin that openIn set
    // last.
    static Color skin(const char* key) { return *UQ_SkinCollector::currentColor(key); }
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), window.get()); }

    // Shows the list pushed over a plain screen in the app's navigation controller, in the skin.
    void openIn(const char* style, int type, const std::shared_ptr<NUV_BaseListTableViewController>& list,
                const std::string& title) {
        // Style and type are two separate settings, and both are set before any view exists, so
        // the new screens are built in the right skin.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        // In the second pass the window of the first is still there; it is hidden before show puts
        // up another.
        if (window) window->setHidden(true);
        home = ui::ViewController::create();
        show<NUV_BaseNavigationController>(home);
        open(list, title);
        platform::RunLoop::main().runOnce();
    }
    // The change-% box of the first shown row whose change has the sign, in window points.
    std::optional<Rect> changeBox(const NUV_BaseListTableViewController& list, size_t column, bool rising) {
        // Looks at no more than the first nine rows, and stops earlier when the list is shorter.
        for (size_t row = 0; row < list.currSourceDataArray_.size() && row < 9; ++row) {
            auto record = std::dynamic_pointer_cast<protobuf::stock_details_data>(list.currSourceDataArray_[row]);
            // A change of exactly 0 fails both tests, so an unchanged stock serves neither as the
            // rise nor as the fall.
            if (!record || (rising ? record->nzdf() <= 0 : record->nzdf() >= 0)) continue;
            auto cell =
                list.hqListTableView()->rightTableView()->cellForRowAtIndexPath(IndexPath::forRow(int64_t(row), 0));
            // A row without a cell has no box to measure, so the search moves on to the next row.
            if (!cell) continue;
            if (auto label = cell->viewWithTag(NUV_rightListTableCell::kLabelTagBase + int64_t(column)))
                return inWindow(*label);
        }
        return std::nullopt;
    }
    // The header, a rise and a fall box and the page around the table.
    void checkCommonPixels(const platform::Image& shot, const NUV_BaseListTableViewController& list, size_t column) {
        const Rect header = inWindow(*list.hqListTableView()->rightTableTitleView());
        // The floor grows with the width: a header 375 points wide needs more than 3750 matching
        // pixels.
        EXPECT_GT(count(shot, header, skin("HangQing_Color_ListTableHeaderBack"), 0.03), int(header.size.width * 10));
        auto rise = changeBox(list, column, true), fall = changeBox(list, column, false);
        // A failed ASSERT leaves just this helper; the calling test goes on with its next line.
        ASSERT_TRUE(rise && fall);
        EXPECT_GT(count(shot, *rise, skin("HangQing_Color_ZDZUp"), 0.05), 300);
        EXPECT_GT(count(shot, *fall, skin("HangQing_Color_ZDZDown"), 0.05), 300);
        const Rect strip = inWindow(*list.topView());
        EXPECT_GT(count(shot, strip, skin("HangQing_HS_TopView_backColor"), 0.03), int(strip.size.width * 10));
    }

    // As a member it is in place before SetUp runs, so text is measured with Pango for the whole
    // test.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

} // namespace

TEST_F(RankingListSnapshotTest, AStockRankingListDayAndNight) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        auto list = NUV_createListViewController::createHangQingStockListViewController();
        // Ranked by price, so that rising and falling stocks share the screen.
        list->setStockListData(3, 0, 5, 1, 0, std::nullopt);
        openIn(style, type, list, "沪深A股");
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        // What the writer returns becomes part of the trace, so a later failure in this pass is
        // printed with it.
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        checkCommonPixels(*shot, *list, 2);
        // On the quotes' bar the title and the back arrow are light, in either skin.
        auto light = [](const Color& c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue > 0.8; };
        EXPECT_EQ(list->navigationController()->navigationBar()->titleTextAttributes()->foregroundColor,
                  skin("NavigationBar_Title_Color"));
        // The weights add up to 1, so white scores 1 and pure green 0.587, below the limit of 0.8.
        // The title box spans x 120 to 255, the arrow box x 0 to 50, both y 20 to 64.
        EXPECT_GT(count(*shot, Rect{120, 20, 135, 44}, light), 150);
        EXPECT_GT(count(*shot, Rect{0, 20, 50, 44}, light), 20);
        // The sorted column carries the header mark.
        EXPECT_EQ(list->hqListTableView()->rightTableTitleView()->sortButton(0)->shortBottonType(), 1);
    }
}

TEST_F(RankingListSnapshotTest, ASectorsStocksUnderTheirHeadViewDayAndNight) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        auto list = NUV_createListViewController::createHangQingStockListViewController();
        // This list gets a sector code where the ranking test passes nullopt, and its head view
        // must then be showing before the frames inside it are used.
        list->setStockListData(0, 0, 8, 1, 0, std::string("BK0001"));
        openIn(style, type, list, "板块成分");
        ASSERT_FALSE(list->zdpView()->hidden());
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        const Rect panel = inWindow(*list->zdpView()->contentView());
        EXPECT_GT(count(*shot, panel, skin("HangQing_HS_Cell_background_Color"), 0.03), int(panel.size.width * 40));
        const Rect up = inWindow(*list->zdpView()->rightCell(0)->viewWithTag(NUV_ZPDHeadView::kValueLabelTag));
        const Rect down = inWindow(*list->zdpView()->rightCell(2)->viewWithTag(NUV_ZPDHeadView::kValueLabelTag));
        // Thin strokes cover few pixels and their edges blend into the background, hence the wider
        // tolerance of 0.2 and the low floor of 10.
        EXPECT_GT(count(*shot, up, skin("HangQing_Color_ZDZUp"), 0.2), 10);
        EXPECT_GT(count(*shot, down, skin("HangQing_Color_ZDZDown"), 0.2), 10);
        const Rect header = inWindow(*list->hqListTableView()->rightTableTitleView());
        EXPECT_GT(count(*shot, header, skin("HangQing_Color_ListTableHeaderBack"), 0.03), int(header.size.width * 10));
    }
}

TEST_F(RankingListSnapshotTest, TheViewedStocksDayAndNight) {
    // The history is filled once and read by both passes. A code starting with 6 goes in with
    // market 2, the others with 1, so 600000 gets 2 and 300001 gets 1.
    for (const char* code : {"600000", "000001", "002001", "300001"})
        NUV_HistoryStockDataStroe::addHistoryStock(std::string(code), code[0] == '6' ? 2 : 1, std::nullopt, 1);
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        auto list = NUV_HistoryStockViewController::create();
        openIn(style, type, list, "我的足迹");
        ASSERT_EQ(list->hqListTableView()->tableArray.size(), 4u);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // The change stands in column 1 of this list, not in column 2 as in the ranking list.
        checkCommonPixels(*shot, *list, 1);
    }
}
