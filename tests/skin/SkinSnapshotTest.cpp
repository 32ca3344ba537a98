/*
 * Draws one screen of views bound to skin colour keys and checks its pixels in both styles.
 * BoundScreen builds the views once; each pass of the test then only changes the style, so the
 * night colours appear only if the bindings update views that already exist. The text measurer,
 * the bundle path and the skin support are set up before the screen is built. Solid areas are
 * checked at one pixel, while text and thin lines are checked by counting pixels close to the
 * expected colour.
 */
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UISwitch+UQ_Skin.h"
#include "skin/UITabBar+UQ_Skin.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UITextField+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

#include "support/Pixels.h"
#include "support/SourcePaths.h"
#include <cmath>
#include <functional>

using namespace platform;
using namespace platform::ui;

using testsupport::count;
using testsupport::hex;
using testsupport::near;

namespace {

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// Feeds the table four rows whose text colour is bound to a skin key, like the other views of the
// screen.
struct Rows : TableViewDataSource {
    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t) override { return 4; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        // A spare cell is used before a new one is made. Whatever differs by row is set below for
        // both kinds, so a reused cell does not keep its old text.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, "row");
        // Without a background of its own the cell lets the table's bound colour show through.
        cell->setBackgroundColor(std::nullopt);
        cell->textLabel()->setText("Row " + std::to_string(p.row + 1));
        UQ_Skin::setUq_textColorCollector(*cell->textLabel(), colorKey("HangQing_FontColor_ListTableListName"));
        return cell;
    }
};

// One small screen of bound views: a navigation bar with a title, a quote label, a button shown normal and one
// shown highlighted, a text field with its placeholder, a switch, a table with separators and a tab bar.
struct BoundScreen {
    // Declared before the window and so destroyed after it: the data source outlives the table
    // that asks it for rows.
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<Window> window;
    std::shared_ptr<Button> highlighted;

    // Builds from the inside out: the content view goes into its controller, that into a
    // navigation controller, that into the tabs and those into the window. The frames set here are
    // the ones the test's sample points are worked out from.
    BoundScreen() {
        auto screen = ViewController::create();
        screen->setTitle("Quotes");
        // Keeps the content below the navigation bar, so y = 0 in the content is y = 64 on the
        // screen; the test adds this 64 to each content position.
        screen->setEdgesForExtendedLayout(RectEdgeNone);
        auto content = View::create(Rect{0, 0, 375, 554});
        UQ_Skin::setUq_backgroundColorCollector(*content, colorKey("Base_Normal_Background_Color"));
        screen->setView(content);

        auto quote = Label::create(Rect{15, 10, 200, 30});
        // Text and colour are worked out separately from the same "1.25"; a positive change is
        // expected in the rise colour.
        quote->setText(NUV_PublicMethod::stringFormatPrefixAndPercent(std::string("1.25")));
        UQ_Skin::setUq_textColorCollector(*quote, NUV_PublicMethod::getColorWithValueString(std::string("1.25")));
        content->addSubview(quote);

        // The buttons start at x = 15 and x = 135 and have the same bindings, so their titles
        // differ only through the control state.
        for (int i = 0; i < 2; ++i) {
            auto button = Button::create(Rect{15.0 + i * 120, 50, 100, 36});
            button->setTitle("Buy", ControlStateNormal);
            UQ_Skin::setUq_backgroundColorCollector(*button, colorKey("HangQing_Color_ZDBackNormal"));
            UQ_Skin::uq_setTitleColorCollector(*button, colorKey("FSKLine_Color_AreaSegmentSel"), ControlStateNormal);
            UQ_Skin::uq_setTitleColorCollector(*button, colorKey("HangQing_Color_ZDZUp"), ControlStateHighlighted);
            content->addSubview(button);
            if (i == 1) highlighted = button;
        }
        highlighted->setHighlighted(true);

        auto field = TextField::create(Rect{15, 100, 220, 36});
        field->setPlaceholder("Code or name");
        UQ_Skin::setUq_backgroundColorCollector(*field, colorKey("HangQing_BackColor_ListTable"));
        UQ_Skin::setUq_placeholderTextColorCollector(*field, colorKey("News_FontColor_ListCellTime"));
        content->addSubview(field);

        auto toggle = Switch::create(Rect{260, 102, 51, 31});
        // The bound tint belongs to the on state, so the switch has to be on for it to be drawn.
        toggle->setOn(true);
        UQ_Skin::setUq_onTintColorCollector(*toggle, colorKey("HangQing_Color_ZDZDown"));
        content->addSubview(toggle);

        auto table = TableView::create(Rect{0, 150, 375, 180});
        table->setDataSource(rows);
        UQ_Skin::setUq_backgroundColorCollector(*table, colorKey("HangQing_BackColor_ListTable"));
        UQ_Skin::setUq_separatorColorCollector(*table, colorKey("News_FontColor_ListCellMore"));
        content->addSubview(table);

        auto nav = NavigationController::create(screen);
        auto bar = nav->navigationBar();
        // An opaque bar shows its bound colour unmixed, which the single-pixel check relies on;
        // the tab bar is made opaque for the same reason.
        bar->setTranslucent(false);
        UQ_Skin::setUq_barTintColorCollector(*bar, colorKey("NavigationBar_Color_Background"));
        UQ_Skin::uq_setTitleTextAttributes(*bar, std::nullopt, colorKey("NavigationBar_Title_Color"));
        auto other = ViewController::create();
        other->setTitle("Me");
        auto tabs = TabBarController::create();
        tabs->setViewControllers({nav, other});
        tabs->tabBar()->setTranslucent(false);
        UQ_Skin::setUq_barTintColorCollector(*tabs->tabBar(), colorKey("HangQing_Color_HeaderViewBack"));

        window = Window::create();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
};

// The colours of the keys above in one style.
struct Palette {
    // Serves both as the style's name for the skin support and as the name of the written picture.
    // Each of the nine colours below differs between the two styles.
    const char* style;
    Color bar, background, up, buttonBack, buttonTitle, fieldBack, down, separator, tabBar;
};

} // namespace

TEST(SkinSnapshot, OneScreenOfBoundViewsInTheDayAndTheNightStyle) {
    // Declared first, so it stays in place for the building of the screen and for both snapshots.
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    // The keys come from the app's own resources here, not from a temporary bundle. The path has
    // to be set before the skin support starts on the next line.
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    BoundScreen screen;
    const Palette palettes[] = {
        {"DAY", hex(0x2B6DE5), hex(0xF5F6F8), hex(0xE93030), hex(0x8A9099), hex(0x2B6DE5), hex(0xFFFFFF), hex(0x14A85A),
         hex(0x2B6DE5), hex(0xF7F8FA)},
        {"NIGHT", hex(0x1A1D24), hex(0x111318), hex(0xF04848), hex(0x20242C), hex(0x3D7EFF), hex(0x1A1D24),
         hex(0x1E9E55), hex(0x3D7EFF), hex(0x20242C)},
    };
    for (const auto& p : palettes) {
        // The style is set in two places, by name in the skin support and by number in NUV_Skin,
        // where 1 is night and 0 is day. Both must agree before the snapshot is taken.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(p.style);
        NUV_Skin::setSkinType(std::string(p.style) == "NIGHT" ? 1 : 0);
        // At scale 2 a point is two pixels each way. pixel() takes pixels, so (10, 80) is the
        // point (5, 40) inside the bar, whereas the rectangles given to count() are in points.
        auto shot = snapshotImage(*screen.window, 2);
        ASSERT_TRUE(shot);
        const std::string path = testsupport::writeSnapshotPNG(*shot, p.style);
        EXPECT_FALSE(path.empty());
        SCOPED_TRACE(std::string(p.style) + " " + path);

        // The navigation bar (64 points with the status bar) and its title.
        EXPECT_TRUE(near(shot->pixel(10, 80), p.bar));
        // Smoothed glyph edges make a fixed pixel unreliable for text, so a minimum number of
        // close pixels is asked for.
        EXPECT_GT(count(*shot, {140, 25, 95, 34}, hex(std::string(p.style) == "DAY" ? 0xFFFFFF : 0xE6E8EB), 0.1), 20);
        // The screen's background, the quote's rise colour, the buttons and their titles.
        EXPECT_TRUE(near(shot->pixel(2 * 360, 2 * (64 + 60)), p.background));
        EXPECT_GT(count(*shot, {15, 74, 120, 30}, p.up, 0.1), 10);
        // The first button's corner is at (15, 50 + 64), so (20, 118) lies just inside it and
        // clear of the centred title.
        EXPECT_TRUE(near(shot->pixel(2 * 20, 2 * (64 + 54)), p.buttonBack));
        EXPECT_GT(count(*shot, {15, 114, 100, 36}, p.buttonTitle, 0.1), 10);
        EXPECT_GT(count(*shot, {135, 114, 100, 36}, p.up, 0.1), 10) << "the highlighted button's title";
        // The text field's background, the switch's on tint, the table's separators, the tab bar.
        EXPECT_TRUE(near(shot->pixel(2 * 230, 2 * (64 + 104)), p.fieldBack));
        EXPECT_GT(count(*shot, {260, 166, 51, 31}, p.down), 50);
        // The table begins at 150 + 64 = 214. Its separators are thin, so they are counted over
        // the rows and not looked for at one place.
        EXPECT_GT(count(*shot, {15, 214, 360, 180}, p.separator, 0.1), 100);
        EXPECT_TRUE(near(shot->pixel(10, 2 * 660), p.tabBar));
    }
}
