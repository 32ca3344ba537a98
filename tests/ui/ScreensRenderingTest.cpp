#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace platform;
using namespace platform::ui;

namespace {

bool near(const Color& a, const Color& b, double tolerance = 0.06) {
    return std::fabs(a.red - b.red) <= tolerance && std::fabs(a.green - b.green) <= tolerance &&
           std::fabs(a.blue - b.blue) <= tolerance;
}

Color at(const Image& image, double x, double y) { return image.pixel(int(x * 2), int(y * 2)); }

int count(const Image& image, const Rect& r, const std::function<bool(const Color&)>& match) {
    int n = 0;
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y)
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x)
            if (match(image.pixel(x, y))) ++n;
    return n;
}

bool dark(const Color& c) { return c.red < 0.4 && c.green < 0.4 && c.blue < 0.4; }

struct Rows : TableViewDataSource {
    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t) override { return 30; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = TableViewCell::create(TableViewCellStyle::Value1, "row");
        cell->textLabel()->setText("Row " + std::to_string(p.row));
        cell->detailTextLabel()->setText("9.99");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
};

} // namespace

TEST(ScreensRenderingTest, BarsTitlesRowsAndTabsShowInTheSnapshot) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    auto rows = std::make_shared<Rows>();
    auto list = ViewController::create();
    list->setTitle("Markets");
    list->setEdgesForExtendedLayout(RectEdgeNone);
    auto table = TableView::create(Rect(0, 0, 375, 554));
    table->setDataSource(rows);
    list->setView(table);
    auto nav = NavigationController::create(list);
    nav->navigationBar()->setTranslucent(false);
    nav->navigationBar()->setBarTintColor(Color::redColor());
    auto other = ViewController::create();
    other->setTitle("Me");
    auto tabs = TabBarController::create();
    tabs->setViewControllers({nav, other});
    tabs->tabBar()->setTranslucent(false);
    tabs->tabBar()->setBarTintColor(Color::blueColor());
    tabs->tabBar()->setTintColor(Color::greenColor());
    auto window = Window::create();
    window->setBackgroundColor(Color::whiteColor());
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();

    auto shot = snapshotImage(*window, 2);
    ASSERT_TRUE(shot);

    EXPECT_TRUE(near(at(*shot, 5, 5), Color::redColor())) << "the bar's colour reaches under the status bar";
    EXPECT_TRUE(near(at(*shot, 5, 40), Color::redColor()));
    EXPECT_GT(count(*shot, Rect(140, 25, 95, 34), [](const Color& c) { return !near(c, Color::redColor()); }), 20)
        << "the title is drawn in the middle of the bar";
    EXPECT_TRUE(near(at(*shot, 5, 660), Color::blueColor())) << "the tab bar's colour";
    EXPECT_GT(count(*shot, Rect(0, 618, 187, 49), [](const Color& c) { return near(c, Color::greenColor(), 0.3); }), 10)
        << "the selected tab's title in the bar's tint";
    // The first row (y 64 to 108): its text on the left, its detail and the chevron on the right.
    EXPECT_GT(count(*shot, Rect(15, 70, 80, 32), dark), 20);
    EXPECT_GT(count(*shot, Rect(330, 70, 45, 32), [](const Color& c) { return !near(c, Color::whiteColor()); }), 5);
}

TEST(ScreensRenderingTest, ASystemAlertShowsOverTheScreen) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    auto window = Window::create();
    window->setBackgroundColor(Color::whiteColor());
    window->setRootViewController(ViewController::create());
    window->makeKeyAndVisible();
    auto alert = AlertView::create("Tip", "Message", std::weak_ptr<AlertViewDelegate>(), "OK");
    alert->show();
    auto shot = snapshotScreen(2);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(at(*shot, 5, 5), Color::white(0.6), 0.1)) << "the screen dims behind the alert";
    EXPECT_TRUE(near(at(*shot, 70, 333.5), Color::white(0.97), 0.05)) << "the panel in the middle";
    EXPECT_GT(count(*shot, Rect(60, 250, 255, 170), dark), 20) << "the panel's texts";
    alert->dismissWithClickedButtonIndex(0, false);
}
