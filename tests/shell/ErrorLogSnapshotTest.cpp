/*
 * Renders the log list and an opened log in each skin style and checks the pixels. Each pass
 * selects the style, presents the list in a styled navigation controller, takes a picture, taps
 * the first row and takes another. The checks sample colours and count dark pixels instead of
 * comparing with a stored picture, so small differences in glyph shapes do not matter. The log
 * files are written once, before the loop, and serve both styles.
 */
#include "shell/NUV_ErrorLogContentViewController.h"
#include "shell/NUV_ErrorLogViewController.h"
#include "shell/UQ_LogRecoder.h"

#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarAppearance.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using platform::Color;
namespace ui = platform::ui;

using testsupport::at;
using testsupport::count;
using testsupport::near;

namespace {

struct Style {
    const char* name;
    int type;
};
// The name goes to UQ_SkinSupport and the number to NUV_Skin. Both are set on each pass, so a pair
// has to describe the same style.
const Style kStyles[] = {{"DAY", 0}, {"NIGHT", 1}};

// A failed ASSERT in a helper returns from the helper only; the calling test is marked as failed
// but carries on.
void writeLog(const std::string& name, const std::string& content) {
    ASSERT_TRUE(platform::files::createDirectories(UQ_LogRecoder::logFolderPath()).ok());
    ASSERT_TRUE(platform::files::writeAtomically(UQ_LogRecoder::logFolderPath() + "/" + name, content).ok());
}

// The bar as the app's navigation controllers style theirs: opaque, in the skin's page colour, with the skin's
// title colour.
void styleBar(ui::NavigationBar& bar) {
    // An opaque bar makes the content start beneath it, which the pixel checks counting down from
    // y = 64 rely on.
    bar.setTranslucent(false);
    bar.setBackgroundImage(NUV_Category::nuv_imageWithColor(*NUV_Skin::color("General_View_BG_Color")),
                           ui::BarMetrics::Default);
    platform::TextAttributes title;
    title.font = platform::Font::systemFont(18);
    title.foregroundColor = NUV_Skin::color("Gen_Label_Text_level1");
    bar.setTitleTextAttributes(title);
}

// All three channels must be under half, so pale edge pixels of a glyph are not counted. A dark
// bar would count as ink, which is why the counted areas start at 64 or lower.
bool isInk(const Color& c) { return c.red < 0.5 && c.green < 0.5 && c.blue < 0.5; }

} // namespace

// The list of three logs and the newest one opened, as the viewer shows them over any screen in either style.
TEST(ErrorLogSnapshot, ListAndFileInTheDayAndTheNightStyle) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    writeLog("2026-02-28 10:02:11.log", "old\n");
    writeLog("2026-03-01 09:15:40.log", "older\n");
    writeLog("2026-03-02 08:30:05.log", "2026-03-02 08:30:05 launch\n"
                                        "2026-03-02 08:30:06 station 127.0.0.1 answered in 38 ms\n"
                                        "2026-03-02 08:30:07 行情请求 (1, 22) 完成\n");

    for (const Style& s : kStyles) {
        SCOPED_TRACE(s.name);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
        NUV_Skin::setSkinType(s.type);
        // Looked up after both style calls, so that it is the colour of the style under test.
        const Color bar = *NUV_Skin::color("General_View_BG_Color");

        auto root = ui::ViewController::create();
        auto window = ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        auto list = NUV_ErrorLogViewController::create();
        auto navigation = ui::NavigationController::create(list);
        styleBar(*navigation->navigationBar());
        root->presentViewController(navigation, false);
        platform::RunLoop::main().runOnce(0);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(s.name) + "-list"));
        // This point is near the right edge of the bar, clear of the centred title and the left
        // button.
        EXPECT_TRUE(near(at(*shot, 365, 40), bar, 0.03));
        // Three rows of names on white below the bar, then white to the bottom.
        for (int row = 0; row < 3; ++row)
            EXPECT_GT(count(*shot, {15, 64.0 + 44 * row + 10, 250, 24}, isInk), 100) << row;
        // Starts one point under the last row, at 64 + 132 + 1 = 197, and runs down to 497, so
        // rows without a file must draw nothing dark.
        EXPECT_EQ(count(*shot, {0, 64 + 44 * 3 + 1, 375, 300}, isInk), 0);
        // White is expected in both styles; only the bar colour is looked up from the skin.
        EXPECT_TRUE(near(at(*shot, 360, 500), Color::whiteColor()));

        auto table = std::dynamic_pointer_cast<ui::TableView>(list->view()->subviews().back());
        ASSERT_TRUE(table);
        ASSERT_TRUE(ui::drive::tapRow(*table, platform::IndexPath::forRow(0, 0)));
        // Time and the run loop are moved on so that the push has settled before the second
        // picture.
        clock.advance(1);
        platform::RunLoop::main().runOnce(0);
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        auto page = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(page);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*page, std::string(s.name) + "-file"));
        EXPECT_TRUE(near(at(*page, 365, 40), bar, 0.03));
        // The log's three lines at the top of the page, white below them.
        EXPECT_GT(count(*page, {0, 64, 375, 70}, isInk), 300);
        // The area from 184 to 484 must be clear. The 50 points between it and the area above are
        // left unchecked, as slack for the height of the lines.
        EXPECT_EQ(count(*page, {0, 64 + 120, 375, 300}, isInk), 0);
        window->setHidden(true);
    }
}
