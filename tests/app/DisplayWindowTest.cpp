#include "platform/ui/backend/DisplayWindow.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using namespace platform::ui;

namespace {

class Rows : public TableViewDataSource {
public:
    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t) override { return 60; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row", path);
        cell->textLabel()->setText("第 " + std::to_string(path.row) + " 行");
        return cell;
    }
};

// A window on the desktop's offscreen driver over two tabs: a field above a long table, and an empty screen.
class DisplayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto first = ViewController::create();
        first->setTitle(std::string("列表"));
        field = TextField::create(Rect(10, 30, 300, 40));
        table = TableView::create(Rect(0, 80, 375, 500));
        table->setDataSource(rows);
        first->view()->addSubview(field);
        first->view()->addSubview(table);
        auto second = ViewController::create();
        second->setTitle(std::string("设置"));
        tabs = TabBarController::create();
        tabs->setViewControllers({first, second});
        window = Window::create(Screen::main().bounds());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        RunLoop::main().runOnce();
    }
    void TearDown() override {
        if (previousDriver.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", previousDriver.c_str(), 1);
    }
    std::unique_ptr<DisplayWindow> open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        auto shown = DisplayWindow::open(error);
        EXPECT_TRUE(shown) << error;
        return shown;
    }
    // A click at a point of the app's screen, in the window's pixels.
    void click(DisplayWindow& shown, Point at) {
        const double s = shown.drawScale();
        shown.postMouseMotion(at.x * s, at.y * s, false);
        shown.postMouseButton(at.x * s, at.y * s, true);
        shown.postMouseButton(at.x * s, at.y * s, false);
        shown.pump();
        RunLoop::main().runOnce();
    }
    Point tabCentre(int64_t index) const {
        auto button = tabs->tabBar()->buttonForItem(*tabs->tabBar()->items()[index]);
        return button->convertRectToView(button->bounds(), nullptr).center();
    }

    std::string previousDriver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TextField> field;
    std::shared_ptr<TableView> table;
    std::shared_ptr<TabBarController> tabs;
    std::shared_ptr<Window> window;
};

TEST_F(DisplayWindowTest, WithoutAVideoDriverTheErrorSaysSo) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_FALSE(DisplayWindow::open(error));
    EXPECT_NE(error.find("no display for the window"), std::string::npos) << error;
    EXPECT_NE(error.find("SDL_VIDEODRIVER"), std::string::npos) << error;
}

TEST_F(DisplayWindowTest, TheWindowShowsTheScreenSnapshot) {
    auto shown = open();
    ASSERT_TRUE(shown);
    shown->pump();
    auto pixels = shown->shownPixels();
    auto screen = snapshotScreen(shown->drawScale());
    ASSERT_TRUE(pixels && screen);
    ASSERT_EQ(pixels->pixelWidth(), screen->pixelWidth());
    ASSERT_EQ(pixels->pixelHeight(), screen->pixelHeight());
    size_t different = 0;
    for (size_t i = 0; i < screen->argb32().size(); ++i)
        different += (pixels->argb32()[i] & 0xFFFFFF) != (screen->argb32()[i] & 0xFFFFFF);
    EXPECT_EQ(different, 0u);
}

TEST_F(DisplayWindowTest, MouseWheelAndKeysReachTheAppAndClosingEndsTheRun) {
    auto shown = open();
    ASSERT_TRUE(shown);
    click(*shown, tabCentre(1));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    click(*shown, tabCentre(0));
    EXPECT_EQ(tabs->selectedIndex(), 0);

    // Three notches down move the table's content on.
    const double s = shown->drawScale();
    shown->postWheel(187 * s, 300 * s, -3);
    shown->pump();
    EXPECT_GT(table->contentOffset().y, 60);

    click(*shown, Point(100, 50)); // into the field
    shown->postText("600");
    shown->postKey("Backspace");
    shown->pump();
    EXPECT_EQ(field->text(), "60");

    shown->postClose();
    EXPECT_EQ(shown->runUntilClosed(), 0);
    EXPECT_TRUE(shown->closed());
}

} // namespace
