// The search base screen: what it lists for the history and for results, the clear-history row, the blank view,
// the search bar's layout and the result row's button, with hooks a subclass overrides.

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Input.h"
#include "search/CodeListSearchRow.h"
#include "search/UQ_SearchBaseBar.h"
#include "search/UQ_SearchBaseTabelCell.h"
#include "search/UQ_SearchBaseViewController.h"
#include "search/UQ_SearchBlankView.h"
#include "search/UQ_SearchClearHistoryCell.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "support/WidgetFixture.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Rect;

namespace {

// Builds a row as the screen lists it, from a code list message. The mark is empty unless a test
// needs the mark label.
std::shared_ptr<UQ_SearchBaseTabelCellAssignable> stock(const std::string& code, int32_t market,
                                                        const std::string& name, const std::string& mark = "") {
    auto row = std::make_shared<protobuf::codeList_add_repeated>();
    row->set_code(code);
    row->set_market_id(market);
    row->set_name(name);
    row->set_pszmark(mark);
    return std::make_shared<CodeListSearchRow>(row);
}

// A subclass with a history and results by text, recording the hooks it hears.
class HookedSearch : public UQ_SearchBaseViewController {
    APP_OBJECT(HookedSearch, UQ_SearchBaseViewController)
public:
    // Filled before show, because the screen asks for its history when it loads.
    Rows history;
    std::map<std::string, Rows> results;
    // Holds the hooks with their arguments in the order they came, so one comparison shows which
    // ran, in what order, and that no other recorded hook did.
    std::vector<std::string> calls;

    Rows uq_loadHistory() override { return history; }
    Rows uq_localSearchWithText(const std::string& text) override {
        const auto found = results.find(text);
        // A text without an entry gives an empty list, which leads the screen to call
        // uq_handleLocalNotSearchData.
        return found == results.end() ? Rows{} : found->second;
    }
    void uq_handleLocalNotSearchData(const std::string& text) override { calls.push_back("none " + text); }
    void uq_didEndSearchText(const std::string& text) override { calls.push_back("end " + text); }
    void uq_clearHistory() override {
        calls.push_back("clear");
        // uq_loadHistory returns this member, so rows left in it would come back with the next
        // load.
        history.clear();
    }
    void uq_cellDidSelectedAtIndexPath(const IndexPath& path) override {
        calls.push_back("select " + std::to_string(path.row));
    }
    void uq_cell(UQ_SearchBaseTabelCell& cell, bool flag) override {
        calls.push_back("button " + std::to_string(cell.indexPath.row) + (flag ? " YES" : " NO"));
    }
    std::shared_ptr<ui::TableViewCell> uq_tableView(ui::TableView& table, const IndexPath& path) override {
        // The base makes the cell and this override fills it. The cast and the index hold for
        // result rows. The clear row has a cell of another class, so it must not come through this
        // hook.
        auto cell = UQ_SearchBaseViewController::uq_tableView(table, path);
        std::static_pointer_cast<UQ_SearchBaseTabelCell>(cell)->configData(*keyBoardResultArray[path.row]);
        return cell;
    }

protected:
    HookedSearch() = default;
};

class SearchBaseScreen : public testsupport::WidgetFixture {
protected:
    template <class Screen>
    std::shared_ptr<Screen> show(const std::shared_ptr<Screen>& screen) {
        // The screen puts its search bar in the navigation item's title view, so it is shown
        // inside a navigation controller. The turn of the run loop lets work queued during loading
        // finish before a test looks.
        window->setRootViewController(ui::NavigationController::create(screen));
        platform::RunLoop::main().runOnce();
        return screen;
    }
    // Types the text as the input keyboard reports it.
    static void type(UQ_SearchBaseViewController& screen, const std::string& text) {
        // Calls the screen's keyboard callback directly with the whole text, not key by key, so an
        // empty string stands for a field that was cleared.
        screen.keyBoardView(*screen.getKeyBoardView(), text);
        platform::RunLoop::main().runOnce();
    }
    static std::vector<std::string> listed(UQ_SearchBaseViewController& screen) {
        std::vector<std::string> out;
        auto& table = *screen.tableView();
        for (int64_t row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // Asks the screen for the cell instead of reading the visible ones, so rows beyond the
            // table's edge are listed too. The class of the cell tells a result from the clear
            // row.
            auto cell = screen.tableViewCellForRowAtIndexPath(table, IndexPath::forRow(row, 0));
            if (auto result = std::dynamic_pointer_cast<UQ_SearchBaseTabelCell>(cell))
                out.push_back(result->nameLabel->text() + result->codeLabel->text());
            else if (auto clear = std::dynamic_pointer_cast<UQ_SearchClearHistoryCell>(cell))
                out.push_back(clear->clearLable->text());
        }
        return out;
    }
    // The keyboard kit's images are read anew at each call: the same picture, not the same object.
    static bool samePicture(const std::shared_ptr<platform::Image>& a, const std::shared_ptr<platform::Image>& b) {
        // Two missing images don't count as the same, so a button without a picture fails the
        // check.
        return a && b && a->argb32() == b->argb32();
    }
    static bool inFront(UQ_SearchBaseViewController& screen, const ui::View& view) {
        // Subviews are ordered from back to front, so the last one is on top.
        return screen.view()->subviews().back().get() == &view;
    }
};

} // namespace

TEST_F(SearchBaseScreen, TheBaseAloneListsNothingAndTypingLeavesTheTableAsItWas) {
    auto screen = show(UQ_SearchBaseViewController::create());
    EXPECT_TRUE(screen->keyBoardResultArray.empty());
    EXPECT_FALSE(screen->isNeedClearHistoryShow);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    // Focused on load, with the input keyboard and its bar.
    const auto& field = screen->searchBar()->searchTextField();
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->inputView(), screen->getKeyBoardView());
    EXPECT_EQ(field->inputAccessoryView(), screen->getKeyBoardAccessoryView());
    EXPECT_EQ(screen->navigationItem()->titleView(), screen->searchBar());

    auto hooked = show(HookedSearch::create());
    type(*hooked, "60");
    // With no result for "60" the not-found hook runs first and the end hook after it. When there
    // are results the end hook runs alone, as a later test shows.
    EXPECT_EQ(hooked->calls, (std::vector<std::string>{"none 60", "end 60"}));
    EXPECT_EQ(hooked->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SearchBaseScreen, HistoryCarriesTheClearRowWhichEmptiesTheList) {
    auto screen = HookedSearch::create();
    screen->history = {stock("600000", 2, "浦发银行"), stock("000001", 1, "平安银行"), stock("00700", 33, "腾讯控股")};
    show(screen);
    EXPECT_EQ(listed(*screen),
              (std::vector<std::string>{"浦发银行(600000)", "平安银行(000001)", "腾讯控股(00700)", "清除搜索记录"}));
    EXPECT_TRUE(inFront(*screen, *screen->tableView()));

    // The three history rows take 0 to 2, so row 3 is the clear row. Selecting it leads to
    // uq_clearHistory and not to the selection hook, which is why calls has the one entry.
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), IndexPath::forRow(3, 0));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"clear"}));
    // The clear row goes together with the history, so the table has no rows left at all.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->isNeedClearHistoryShow);
}

TEST_F(SearchBaseScreen, ResultsComeWithoutTheClearRowAndAnEmptyTextBringsTheHistoryBack) {
    auto screen = HookedSearch::create();
    screen->history = {stock("600000", 2, "浦发银行")};
    screen->results["60"] = {stock("600000", 2, "浦发银行"), stock("600036", 2, "招商银行")};
    show(screen);
    type(*screen, "60");
    EXPECT_EQ(listed(*screen), (std::vector<std::string>{"浦发银行(600000)", "招商银行(600036)"}));
    // An ordinary result row reports its selection through the hook, with its index.
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), IndexPath::forRow(1, 0));
    type(*screen, "");
    EXPECT_EQ(listed(*screen), (std::vector<std::string>{"浦发银行(600000)", "清除搜索记录"}));
    // The empty text leaves no trace here: it brings the history back without the not-found hook
    // or the end hook.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"end 60", "select 1"}));
    // The field takes the focus when the screen loads, and has given it up by this point.
    EXPECT_FALSE(screen->searchBar()->searchTextField()->isFirstResponder());
}

TEST_F(SearchBaseScreen, AnEmptyResultBringsTheBlankViewToTheFront) {
    auto screen = show(UQ_SearchBaseViewController::create());
    // The base class has no rows of its own, so a plain reload reaches the empty state without
    // typing.
    screen->reloadTableView();
    EXPECT_TRUE(inFront(*screen, *screen->blankView()));
    EXPECT_EQ(screen->blankView()->blankTitle(), "您输入的股票不存在");
    const Rect title = screen->blankView()->titleLabel->frame();
    EXPECT_EQ(title.minY(), 64);
    EXPECT_GT(title.size.height, 0);
    // The blank view fills the whole screen view, so once in front it lies over the table.
    EXPECT_EQ(screen->blankView()->frame(), screen->view()->bounds());
}

TEST_F(SearchBaseScreen, TheBarPlacesItsFieldBetweenItsSideViews) {
    auto bare = UQ_SearchBaseBar::create(Rect{10, 0, 300, 34}, nullptr, nullptr);
    // Child frames are in the bar's own coordinates, so the bar's x of 10 plays no part. Without
    // side views the field starts at 4 + 0 + 4 = 8 and is 300 - 0 - 0 - 4 = 296 wide.
    EXPECT_EQ(bare->searchTextField()->frame(), (Rect{8, 0, 296, 34}));
    EXPECT_EQ(bare->cornerView->frame(), (Rect{0, 0, 300, 34}));

    auto screen = show(UQ_SearchBaseViewController::create());
    const auto& bar = *screen->searchBar();
    ASSERT_TRUE(bar.leftView && bar.rightView);
    // The 50-point label plus 4, then 8; the 44-point cancel button at the right.
    EXPECT_EQ(bar.leftView->frame(), (Rect{4, 10, 54, 14}));
    EXPECT_EQ(bar.rightView->frame(), (Rect{355 - 44, 0, 44, 34}));
    // The same sums with side views: the field starts at 4 + 54 + 4 = 62 and is 355 - 54 - 44 - 4
    // = 253 wide.
    EXPECT_EQ(bar.searchTextField()->frame(), (Rect{62, 0, 355 - 54 - 44 - 4, 34}));
    EXPECT_EQ(bar.searchTextField()->placeholder(), "股票/基金/板块");
    bar.searchTextField()->setText("6");
    EXPECT_EQ(bar.searchText(), "6");
}

TEST_F(SearchBaseScreen, AWatchListedRowShowsTheRemoveImageAndReportsItsFlag) {
    // Added before the screen is shown, so the row for code 600000 in market 2 is already on the
    // watch list when its cell is filled.
    NUV_ZiXuanDataStroe::addZiXuan("600000", 2);
    auto screen = HookedSearch::create();
    screen->history = {stock("600000", 2, "浦发银行", "R"), stock("600036", 2, "招商银行")};
    show(screen);
    auto& table = *screen->tableView();
    // Takes the cell from the table itself, because its button is tapped below and has to be the
    // one on the screen.
    auto cell = std::dynamic_pointer_cast<UQ_SearchBaseTabelCell>(table.cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->bZiXuan());
    EXPECT_EQ(cell->markLabel->text(), "R");
    EXPECT_TRUE(samePicture(cell->editBtn->imageForState(ui::ControlStateNormal), UQ_KeyBoard::uq_kbCellRemoveImage()));
    EXPECT_EQ(cell->editBtn->frame().size, (platform::Size{30, 30}));
    ASSERT_TRUE(ui::drive::tap(*cell->editBtn));
    // The tap reports to the screen and changes nothing by itself. The hook here records the call
    // and leaves the watch list alone, so flag and picture stay as they were.
    EXPECT_TRUE(cell->bZiXuan());
    EXPECT_TRUE(samePicture(cell->editBtn->imageForState(ui::ControlStateNormal), UQ_KeyBoard::uq_kbCellRemoveImage()));

    auto other =
        std::dynamic_pointer_cast<UQ_SearchBaseTabelCell>(table.cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
    ASSERT_TRUE(other);
    EXPECT_TRUE(samePicture(other->editBtn->imageForState(ui::ControlStateNormal), UQ_KeyBoard::uq_kbCellAddImage()));
    ASSERT_TRUE(ui::drive::tap(*other->editBtn));
    // The flag is the row's watch list state at the tap: YES for 600000, which was added above,
    // and NO for 600036, which was not.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"button 0 YES", "button 1 NO"}));
}
