/*
 * Follows the log viewer from the files in the log folder to the list and on to an opened file. A
 * test first puts the folder into the state it needs and then calls open(), which presents the
 * list in a navigation controller; after a tap it advances the test clock before looking at the
 * result. What a screen shows is judged by which kind of subview it has: a label carries a
 * message, a table the files, a text view the content. The exact lists and the missing-folder case
 * hold only if no logs are left over from another test.
 */
#include "shell/NUV_ErrorLogContentViewController.h"
#include "shell/NUV_ErrorLogViewController.h"
#include "shell/UQ_LogRecoder.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Rect;

namespace {

// Looks at direct subviews only and returns the first that is a T or derives from it, so labels
// inside table cells are not found. Null means there is none, which the tests also use to assert
// absence. Calling view() loads the screen if it was not loaded yet.
template <class T>
std::shared_ptr<T> subviewOf(ui::ViewController& screen) {
    for (const auto& view : screen.view()->subviews())
        if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
    return nullptr;
}

void writeLog(const std::string& name, const std::string& content) {
    ASSERT_TRUE(platform::files::createDirectories(UQ_LogRecoder::logFolderPath()).ok());
    ASSERT_TRUE(platform::files::writeAtomically(UQ_LogRecoder::logFolderPath() + "/" + name, content).ok());
}

// The viewer presented over a plain screen the way the search screen presents it: inside its own navigation
// controller, whose bar is opaque as the app's are.
class ErrorLogViewerTest : public testing::Test {
protected:
    // Every screen and the window are made anew, so a test may call this twice; the members then
    // refer to the second set. Logs have to be written before the call.
    void open() {
        root = ui::ViewController::create();
        window = ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        list = NUV_ErrorLogViewController::create();
        navigation = ui::NavigationController::create(list);
        navigation->navigationBar()->setTranslucent(false);
        root->presentViewController(navigation, false);
        platform::RunLoop::main().runOnce(0);
    }
    void TearDown() override {
        // The window is null in a test that never calls open(), such as the one that loads content
        // screens directly.
        if (window) window->setHidden(true);
    }
    // Null while the list is still on top, so a non-null result also proves that a file was
    // opened. Needs open() first, because navigation is dereferenced unchecked.
    std::shared_ptr<NUV_ErrorLogContentViewController> top() const {
        return std::dynamic_pointer_cast<NUV_ErrorLogContentViewController>(navigation->topViewController());
    }
    // Asks the table for each row's cell instead of reading fileListArr, so that the two can be
    // compared. Without a table the result is empty.
    std::vector<std::string> shownNames() {
        std::vector<std::string> names;
        auto table = subviewOf<ui::TableView>(*list);
        for (int64_t row = 0; table && row < table->numberOfRowsInSection(0); ++row)
            names.push_back(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0))->textLabel()->text());
        return names;
    }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<NUV_ErrorLogViewController> list;
};

} // namespace

TEST_F(ErrorLogViewerTest, WithoutALogFolderTheListSaysItCannotRead) {
    open();
    EXPECT_EQ(list->title(), "日志报告");
    EXPECT_EQ(list->navigationItem()->leftBarButtonItem()->title(), "返回");
    ASSERT_TRUE(subviewOf<ui::Label>(*list));
    EXPECT_EQ(subviewOf<ui::Label>(*list)->text(), "日志内容读取失败～");
    EXPECT_EQ(subviewOf<ui::Label>(*list)->frame(), (Rect{0, 0, 375, 667}));
    EXPECT_FALSE(subviewOf<ui::TableView>(*list));
}

TEST_F(ErrorLogViewerTest, AnEmptyLogFolderShowsNoLogs) {
    ASSERT_TRUE(platform::files::createDirectories(UQ_LogRecoder::logFolderPath()).ok());
    open();
    EXPECT_EQ(subviewOf<ui::Label>(*list)->text(), "暂无日志");
    EXPECT_FALSE(subviewOf<ui::TableView>(*list));
}

TEST_F(ErrorLogViewerTest, FilesAppearNewestFirst) {
    // The files are written as 1 March, 2 March, 28 February. Ordering by time of writing would
    // put 28 February first, so the expected order can only come from the dates in the names.
    writeLog("2026-03-01 09:00:00.log", "b");
    writeLog("2026-03-02 08:00:00.log", "c");
    writeLog("2026-02-28 10:00:00.log", "a");
    open();
    EXPECT_EQ(list->fileListArr, (std::vector<std::string>{"2026-03-02 08:00:00.log", "2026-03-01 09:00:00.log",
                                                           "2026-02-28 10:00:00.log"}));
    auto table = subviewOf<ui::TableView>(*list);
    ASSERT_TRUE(table);
    // 603 is the 667 of the window less the 64 taken by the opaque bar.
    EXPECT_EQ(table->frame(), (Rect{0, 0, 375, 603}));
    EXPECT_FALSE(list->automaticallyAdjustsScrollViewInsets());
    EXPECT_EQ(shownNames(), list->fileListArr);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)).size.height, 44);
    // The message label stays in the view beside the table, with its text empty.
    EXPECT_EQ(subviewOf<ui::Label>(*list)->text(), "");
}

TEST_F(ErrorLogViewerTest, RowsScrolledBackIntoViewStillShowTheirNames) {
    // The padding gives minutes 00 to 39, so the names sort as text in time order. Forty rows of
    // 44 are 1760 points, far more than the 603 visible, which forces cells to be reused.
    for (int i = 0; i < 40; ++i)
        writeLog("2026-03-01 09:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00.log", "x");
    open();
    auto table = subviewOf<ui::TableView>(*list);
    ASSERT_TRUE(table);
    // At 400 the top row is row 9, which starts at 396; 1200 shows the end of the list, and 0
    // brings the first rows back after their cells could have served others.
    for (double y : {400.0, 1200.0, 0.0}) {
        table->setContentOffset({0, y});
        // The visible cells must be brought up to date with the new offset before they are read.
        table->layoutIfNeeded();
        const auto cells = table->visibleCells();
        ASSERT_FALSE(cells.empty());
        for (const auto& cell : cells) {
            auto path = table->indexPathForCell(*cell);
            ASSERT_TRUE(path);
            // Correct text is not enough: a label that had dropped out of its cell would still
            // hold the name but not be seen.
            EXPECT_EQ(cell->textLabel()->superview().get(), cell->contentView().get());
            EXPECT_EQ(cell->textLabel()->text(), list->fileListArr[size_t(path->row)]);
        }
    }
}

TEST_F(ErrorLogViewerTest, ATappedFileOpensAsTextAndTheRowStaysSelected) {
    writeLog("2026-03-02 08:00:00.log", "第一行\nsecond line\n");
    open();
    ASSERT_TRUE(ui::drive::tapRow(*subviewOf<ui::TableView>(*list), IndexPath::forRow(0, 0)));
    clock.advance(1);
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->FileNameStr, "2026-03-02 08:00:00.log");
    EXPECT_EQ(top()->title(), "2026-03-02 08:00:00.log");
    auto text = subviewOf<ui::TextView>(*top());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "第一行\nsecond line\n");
    EXPECT_FALSE(text->editable());
    EXPECT_EQ(text->frame(), (Rect{0, 0, 375, 603}));
    EXPECT_FALSE(subviewOf<ui::Label>(*top()));
    EXPECT_EQ(subviewOf<ui::TableView>(*list)->indexPathForSelectedRow(), IndexPath::forRow(0, 0));
}

// What a file that is not shown as text opens to.
TEST_F(ErrorLogViewerTest, FilesWithoutTextOpenToNoContentOrAnEmptyPage) {
    writeLog("empty.log", "");
    // The explicit length keeps all four bytes; as a plain C string it would end at the zero byte,
    // after two. The byte 0xff never occurs in UTF-8, so the file cannot be read as such text.
    writeLog("binary.log", std::string("\xff\xfe\x00\x01", 4));
    struct Case {
        const char* name;
        const char* label; // nothing: a text view
    };
    // No file is written for missing.log, and it must look the same as an empty one. The
    // unreadable file differs: it gets a text view with nothing in it.
    const Case cases[] = {{"empty.log", "暂无内容"}, {"missing.log", "暂无内容"}, {"binary.log", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto content = NUV_ErrorLogContentViewController::create();
        // The name has to be set before the view loads, since that is when the screen chooses
        // between label and text view.
        content->FileNameStr = c.name;
        content->loadViewIfNeeded();
        if (c.label) {
            ASSERT_TRUE(subviewOf<ui::Label>(*content));
            EXPECT_EQ(subviewOf<ui::Label>(*content)->text(), c.label);
            EXPECT_FALSE(subviewOf<ui::TextView>(*content));
        } else {
            ASSERT_TRUE(subviewOf<ui::TextView>(*content));
            EXPECT_EQ(subviewOf<ui::TextView>(*content)->text(), "");
        }
    }
}

TEST_F(ErrorLogViewerTest, BackClosesTheListAndAnOpenFileInOneStep) {
    writeLog("2026-03-02 08:00:00.log", "c");
    open();
    ASSERT_TRUE(ui::drive::tapBarButtonItem(*list->navigationItem()->leftBarButtonItem()));
    clock.advance(1);
    EXPECT_FALSE(root->presentedViewController());

    open();
    ASSERT_TRUE(ui::drive::tapRow(*subviewOf<ui::TableView>(*list), IndexPath::forRow(0, 0)));
    clock.advance(1);
    ASSERT_TRUE(top());
    // Calls the list's own handler while the file is on top: it has to dismiss the whole
    // presentation, not pop one screen.
    list->LeftButton(nullptr);
    clock.advance(1);
    EXPECT_FALSE(root->presentedViewController());
    // The fixture still holds the navigation controller, so the file's screen can be reached after
    // closing; having no window shows that it went off screen with the list.
    EXPECT_FALSE(top()->view()->window());
}
