#include "MeScreensFixture.h"
#include "me/TavFootPrintCell.h"
#include "me/TavMyFootPrintViewController.h"
#include "me/TavMyFootSectionHeaderView.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "widgets/HOLV_AlertView+Shortcut.h"
#include "widgets/NUV_AlertView.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::IndexPath;
using Store = NUV_HistoryStockDataStroe;

namespace {

class FootPrintScreenTest : public metest::MeScreensFixture {
protected:
    // Visits at the given local times of March 2024 (day, hour, minute, second), oldest first.
    struct Visit {
        int day, hour, minute, second;
        const char* code;
        int64_t market;
        const char* name; // nullptr: recorded without a name
        int64_t type;
    };
    void record(std::initializer_list<Visit> visits) {
        for (const auto& v : visits) {
            clock().setLocal(2024, 3, v.day, v.hour, v.minute, v.second);
            Store::addHistoryStock(std::string(v.code), v.market,
                                   v.name ? std::optional<std::string>(v.name) : std::nullopt, v.type);
        }
        // Friday 8 March 2024, 10:00.
        clock().setLocal(2024, 3, 8, 10, 0, 0);
    }
    // Made by class name, as the Me tab makes it.
    std::shared_ptr<TavMyFootPrintViewController> open() {
        auto made = std::dynamic_pointer_cast<TavMyFootPrintViewController>(
            platform::ClassRegistry::create("TavMyFootPrintViewController"));
        EXPECT_TRUE(made);
        if (!made) return TavMyFootPrintViewController::create();
        auto screen = push(made);
        screen->tableView()->layoutIfNeeded();
        return screen;
    }
    static std::string header(TavMyFootPrintViewController& screen, int64_t section) {
        auto view =
            std::dynamic_pointer_cast<TavMyFootSectionHeaderView>(screen.tableView()->headerViewForSection(section));
        if (!view) return "<none>";
        EXPECT_EQ(view->dateLabel->text(), view->titleStr());
        return view->titleStr();
    }
    static std::shared_ptr<TavFootPrintCell> row(TavMyFootPrintViewController& screen, int64_t section, int64_t r) {
        screen.tableView()->scrollToRowAtIndexPath(IndexPath::forRow(r, section), ui::TableViewScrollPosition::None,
                                                   false);
        screen.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<TavFootPrintCell>(
            screen.tableView()->cellForRowAtIndexPath(IndexPath::forRow(r, section)));
    }
    static void tapCleanup(TavMyFootPrintViewController& screen) {
        auto item = screen.navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item);
        auto button = std::dynamic_pointer_cast<ui::Button>(item->customView());
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
};

TEST_F(FootPrintScreenTest, VisitsShowByDayNewestFirstWithNameCodeAndTime) {
    record({
        {5, 11, 20, 0, "600036", 2, "招商银行", 1},
        {7, 9, 45, 12, "000001", 1, "平安银行", 1},
        {7, 14, 3, 7, "600519", 2, "贵州茅台", 1},
        {8, 9, 31, 0, "300750", 1, "宁德时代", 1},
        {8, 9, 40, 0, "399300", 1, nullptr, 16},
        {8, 9, 50, 30, "601318", 2, "中国平安", 1},
    });
    auto screen = open();
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->title(), "我的足迹");
    ASSERT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(header(*screen, 0), "今天");
    EXPECT_EQ(header(*screen, 1), "昨天");
    EXPECT_EQ(header(*screen, 2), "24/03/05");

    struct Row {
        int64_t section, row;
        const char* title;
        const char* time;
    } rows[] = {
        {0, 0, "中国平安 (601318)", "09:50:30"}, {0, 1, "399300", "09:40:00"},
        {0, 2, "宁德时代 (300750)", "09:31:00"}, {1, 0, "贵州茅台 (600519)", "14:03:07"},
        {1, 1, "平安银行 (000001)", "09:45:12"}, {2, 0, "招商银行 (600036)", "11:20:00"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        EXPECT_EQ(table.numberOfRowsInSection(r.section), r.section == 0 ? 3 : r.section == 1 ? 2 : 1);
        auto cell = row(*screen, r.section, r.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel->text(), r.title);
        EXPECT_EQ(cell->timeLabel->text(), r.time);
    }

    // Opened again today, the only stock of the 5th moves to today's section, and that day is gone next time.
    Store::addHistoryStock(std::string("600036"), 2, std::string("招商银行"), 1);
    EXPECT_EQ(table.numberOfSections(), 3) << "the open screen keeps what it read";
    navigation->popViewControllerAnimated(false);
    auto again = open();
    ASSERT_EQ(again->tableView()->numberOfSections(), 2);
    EXPECT_EQ(again->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(row(*again, 0, 0)->titleLabel->text(), "招商银行 (600036)");
    EXPECT_EQ(row(*again, 0, 0)->timeLabel->text(), "10:00:00");
}

TEST_F(FootPrintScreenTest, EntriesAreCutIntoRunsOfOneDayAndDatelessOnesLeftOut) {
    auto at = [this](int day, int hour) {
        clock().setLocal(2024, 3, day, hour, 0, 0);
        return platform::Clock::now();
    };
    auto entry = [](const char* code, std::optional<platform::Date> date) {
        auto e = platform::Value::dictionary({{"keyCode", code}, {"marketId", 1}});
        if (date) e.set("dateTime", *date);
        return e;
    };
    std::vector<platform::ValueArray> sections;
    std::vector<platform::Date> titles;
    const auto d8late = at(8, 23), d8 = at(8, 0), d7 = at(7, 12), d2 = at(2, 12);
    clock().setLocal(2024, 3, 8, 10, 0, 0);
    TavMyFootPrintViewController::assembleStockArray(
        {entry("a", d8late), entry("b", d8), entry("c", std::nullopt), entry("d", d7), entry("e", d2), entry("f", d8)},
        sections, titles);
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].size(), 2u);
    EXPECT_EQ(sections[1].size(), 1u);
    EXPECT_EQ(sections[3].size(), 1u) << "a day seen again after another day starts a new run";
    EXPECT_EQ(titles, (std::vector<platform::Date>{d8late, d7, d2, d8}));
    EXPECT_EQ(TavMyFootPrintViewController::sectionTitle(d8late), "今天");
    EXPECT_EQ(TavMyFootPrintViewController::sectionTitle(d7), "昨天");
    EXPECT_EQ(TavMyFootPrintViewController::sectionTitle(d2), "24/03/02");
}

TEST_F(FootPrintScreenTest, ARowOpensTheStocksDetailScreen) {
    record({{7, 14, 3, 7, "600519", 2, "贵州茅台", 1}, {8, 9, 40, 0, "399300", 1, nullptr, 16}});
    auto screen = open();
    ASSERT_TRUE(ui::drive::tap(*row(*screen, 1, 0)));
    platform::RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    auto data = detail->reqStockData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->stock_code(), "600519");
    EXPECT_EQ(data->marketid(), 2);
    EXPECT_EQ(data->wtype(), 1);
    EXPECT_EQ(data->stock_name(), "贵州茅台");
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());

    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(ui::drive::tap(*row(*screen, 0, 0)));
    platform::RunLoop::main().runOnce();
    detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->reqStockData()->stock_code(), "399300");
    EXPECT_EQ(detail->reqStockData()->wtype(), 16);
    EXPECT_FALSE(detail->reqStockData()->has_stock_name());
    navigation->popViewControllerAnimated(false);
    clock().advance(1);
}

TEST_F(FootPrintScreenTest, ClearingAsksFirstAndEmptiesHistoryAndTable) {
    record({{7, 14, 3, 7, "600519", 2, "贵州茅台", 1}, {8, 9, 40, 0, "300750", 1, "宁德时代", 1}});
    auto screen = open();
    ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
    ASSERT_TRUE(screen->emptyLabel());
    EXPECT_TRUE(screen->emptyLabel()->hidden());

    // While another alert is up, the button shows nothing.
    HOLV_AlertViewShortcut::showAlertView(std::string("提示"), std::string("别的提示"), std::nullopt, std::nullopt, 7,
                                          nullptr);
    tapCleanup(*screen);
    ASSERT_TRUE(alertOnScreen());
    EXPECT_EQ(alertOnScreen()->tag(), 7);
    pressAlertButton(alertOnScreen(), NUV_AlertView::kSingleButtonTag);
    ASSERT_FALSE(alertOnScreen());

    struct Step {
        int64_t button;
        int64_t left; // sections and stocks after the answer
    };
    for (const Step& step : {Step{NUV_AlertView::kLeftButtonTag, 2}, Step{NUV_AlertView::kRightButtonTag, 0}}) {
        tapCleanup(*screen);
        auto alert = alertOnScreen();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), TavMyFootPrintViewController::kCleanupAlertTag);
        EXPECT_TRUE(shelltest::findLabel(alert, "确定清空我的足迹"));
        pressAlertButton(alert, step.button);
        EXPECT_FALSE(alertOnScreen());
        EXPECT_EQ(screen->tableView()->numberOfSections(), step.left);
        EXPECT_EQ(Store::getHistoryStockCount(), step.left);
        // An empty history says so.
        EXPECT_EQ(screen->emptyLabel()->hidden(), step.left > 0);
    }
    EXPECT_EQ(screen->emptyLabel()->text(), TavMyFootPrintViewController::kEmptyText);
    screen->tableView()->layoutIfNeeded();
    EXPECT_FALSE(screen->tableView()->headerViewForSection(0));
}

} // namespace
