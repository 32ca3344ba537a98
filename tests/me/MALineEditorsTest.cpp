// The landscape and the broker moving-average editors, and a chart taking up what each of the three editors saves.
#include "me/MALineSetRowCell.h"
#include "me/NUV_MAHorlineSetTableCell.h"
#include "me/NUV_MeSysSetKlineMALineViewController.h"
#include "me/TavKLineMAParaCell.h"
#include "me/TavKLineMAParaViewController.h"
#include "me/UQ_MeSysSettingKLineHorViewController.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"

#include "charts/KLineBars.h"
#include "charts/NUV_KLineView.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

const ScreenProfile kLandscape667{667, 375, 2, Orientation::LandscapeRight};
const ScreenProfile kLandscape812{812, 375, 3, Orientation::LandscapeRight};
const ScreenProfile kLandscape896{896, 414, 3, Orientation::LandscapeRight};

std::string stored(const std::string& key) { return UserDefaults::standard().string(key).value_or("<none>"); }

// Holds the screens under test and opens the landscape and broker editors the way the app presents
// them. The opening helpers replace host and window each time, so rows and fields taken from an
// earlier editor should not be used after a new one is opened.
class MALineEditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        NUV_SystemSetManager::getMALineSetArray(); // the stored defaults, as after the first chart
    }
    // The keyboard is shared by the whole process, so one left up would still be there for the
    // next test. The window is missing if a test stopped before opening an editor.
    void TearDown() override {
        drive::hideKeyboard();
        if (window) window->setHidden(true);
    }

    // Laid over a host screen as the landscape chart does it.
    std::shared_ptr<UQ_MeSysSettingKLineHorViewController> openLandscape() {
        host = ui::ViewController::create();
        window = ui::Window::create();
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        auto editor = UQ_MeSysSettingKLineHorViewController::create();
        // Counts how often the editor reports a finished edit. The count is not reset by opening
        // again; it adds up over a whole test.
        editor->setBlock([this] { ++blockRuns; });
        // The host takes the editor as a child and its view as a subview, two separate links.
        // Closing removes only the view, which is why a test can still find the host as parent
        // afterwards.
        host->addChildViewController(editor);
        host->view()->addSubview(editor->view());
        // Nothing else sizes the view to the host here. The turn of the run loop lets queued work
        // finish before the caller looks at rows.
        editor->view()->setFrame(host->view()->bounds());
        RunLoop::main().runOnce();
        return editor;
    }
    // Null when the row is scrolled out of sight, or when its cell is of another class; callers
    // that scroll must check.
    static std::shared_ptr<NUV_MAHorlineSetTableCell> row(UQ_MeSysSettingKLineHorViewController& editor, int64_t r) {
        return std::dynamic_pointer_cast<NUV_MAHorlineSetTableCell>(
            editor.tableView()->cellForRowAtIndexPath(IndexPath::forRow(r, 0)));
    }

    // Pushed with animation by the broker's settings screen.
    std::shared_ptr<TavKLineMAParaViewController> openBroker() {
        host = ui::ViewController::create();
        nav = NUV_BaseNavigationController::create(host);
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto screen = std::dynamic_pointer_cast<TavKLineMAParaViewController>(
            ClassRegistry::create("TavKLineMAParaViewController"));
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned for the caller's own ASSERT to stop on.
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        nav->pushViewController(screen, true);
        // Carries the animated push to its end; a test would otherwise begin in the middle of the
        // transition.
        clock.advance(1);
        RunLoop::main().runOnce();
        return screen;
    }
    static std::shared_ptr<TavKLineMAParaCell> row(TavKLineMAParaViewController& screen, int64_t r) {
        // The screen holds its table weakly. The lock works while the navigation controller keeps
        // the screen, and with it the view, alive.
        auto table = screen.tableView.lock();
        return std::dynamic_pointer_cast<TavKLineMAParaCell>(table->cellForRowAtIndexPath(IndexPath::forRow(r, 0)));
    }

    // Declared first, so it is in place before any window or screen exists and goes after them.
    TestClock clock;
    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
    int blockRuns = 0;
};

} // namespace

// --- Landscape ---------------------------------------------------------------------------------------------------

TEST_F(MALineEditorsTest, LandscapeBarTableAndNotchOffsets) {
    // The expected offsets per screen: back is the left edge of the back button, finishRight the
    // gap right of the done button, field the left edge of a period field, and tableRight the
    // width kept free beside the table.
    struct Case {
        ScreenProfile screen;
        double back, finishRight, field, tableRight;
    };
    // On a notch screen done keeps as far in as back: the turned notch can lie on either side; the rows' switches end
    // clear of the right band.
    const Case cases[] = {
        {kLandscape812, 49, 49, 49, 44}, {kLandscape896, 49, 49, 49, 44}, {kLandscape667, 10, 10, 11, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        // Must be set before the editor is opened, as the layout is made for the screen in force
        // at that time. It ends with the pass.
        ui::ScopedScreenProfile profile(c.screen);
        auto editor = openLandscape();
        const double W = c.screen.width, H = c.screen.height;
        EXPECT_EQ(editor->bacgroundkView()->frame(), (Rect{0, 0, W, H}));
        EXPECT_EQ(editor->bar()->frame(), (Rect{0, 0, W, 50}));
        // The table starts 4 points below the 50-point bar. On the 812 screen it is 812 - 44 = 768
        // wide and 375 - 54 = 321 high.
        EXPECT_EQ(editor->tableView()->frame(), (Rect{0, 54, W - c.tableRight, H - 54}));
        EXPECT_EQ(editor->tableView()->superview(), editor->bacgroundkView());
        EXPECT_EQ(editor->titleLabel()->text(), "均线设置");
        EXPECT_EQ(editor->titleLabel()->frame(), (Rect{(W - 100) / 2, 12, 100, 30}));
        EXPECT_EQ(editor->backButton()->frame(), (Rect{c.back, 19, 16, 16}));
        // On the 812 screen the button starts at 812 - 49 - 44 = 719 and ends at 763, 49 points
        // from the edge, as far in as the back button on the other side.
        EXPECT_EQ(editor->finishButton()->frame(), (Rect{W - c.finishRight - 44, 16, 44, 22}));
        ASSERT_EQ(editor->tableView()->numberOfRowsInSection(0), 5);
        auto cell = row(*editor, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->maLineNumSetTextField->frame(), (Rect{c.field, 15, 64, 30}));
        EXPECT_EQ(cell->maLineNumSetTextField->text(), "5");
        // Converted out of the cell first: the switch's own coordinates do not tell where it lies
        // on the screen.
        const Rect toggle = cell->isOpenSwitch->convertRectToView(cell->isOpenSwitch->bounds(), nullptr);
        EXPECT_LE(toggle.maxX(), W - c.tableRight) << "clear of a notch band";
        EXPECT_EQ(cell->nameLabel->text(), "日均线");
        // The next pass puts a new window in the member, and tearing down hides only the last one.
        window->setHidden(true);
    }
}

TEST_F(MALineEditorsTest, LandscapeFieldShowsTheHundredPointKeyboardAndEmptiesSilently) {
    ui::ScopedScreenProfile profile(kLandscape667);
    auto editor = openLandscape();
    // Row 2 is the line with period 20, which is on by default.
    auto field = row(*editor, 2)->maLineNumSetTextField;
    ASSERT_TRUE(drive::tap(*field));
    clock.advance(0.3);
    auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(ui::Keyboard::shared().inputView());
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->keyBoardType(), 1001);
    // The height grows with the screen's width, here to about 177.9 points. 667.0 keeps the
    // division in floating point; with whole numbers 667 / 375 would be 1 and the result 100.
    EXPECT_DOUBLE_EQ(keyboard->frame().size.height, 667.0 / 375 * 100);
    auto strip = ui::Keyboard::shared().accessoryView();
    ASSERT_TRUE(strip);
    // The accessory bar is not the accessory view itself but the single subview of a strip around
    // it.
    ASSERT_EQ(strip->subviews().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(strip->subviews()[0]));

    // 300: the field empties with no alert, and the line's period is 1.
    field->setText("");
    // Keys are found by tag. As the field's text shows, 10003 types 3 and 10011 types 0.
    auto key = [&](int64_t tag) { return keyboard->numberView()->viewWithTag(tag); };
    ASSERT_TRUE(drive::tap(*key(10003)));
    ASSERT_TRUE(drive::tap(*key(10011)));
    EXPECT_EQ(field->text(), "30");
    ASSERT_TRUE(drive::tap(*key(10011)));
    EXPECT_EQ(field->text(), "");
    // Field and model part here: the field shows nothing while the model holds a usable period,
    // and it is the model's "1" that done stores below.
    EXPECT_EQ(editor->maLineSetModelArray()[2]->MALineNum, "1");
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);

    // Done stores the model, runs the block once, takes the view away and ends editing, each
    // checked in turn below.
    editor->finishBtnAction();
    EXPECT_EQ(stored("customMALineNum2"), "1");
    EXPECT_EQ(stored("customMALineisOpen2"), "YES");
    EXPECT_EQ(blockRuns, 1);
    EXPECT_FALSE(editor->view()->superview());
    EXPECT_FALSE(field->isFirstResponder());
    // It stays the host's child until the host goes.
    EXPECT_EQ(editor->parentViewController(), host);
}

TEST_F(MALineEditorsTest, LandscapeBackNeitherStoresNorRunsTheBlockAndDoneWithoutBlockStillStores) {
    ui::ScopedScreenProfile profile(kLandscape812);
    auto editor = openLandscape();
    ASSERT_TRUE(drive::tap(*row(*editor, 3)->isOpenSwitch));
    RunLoop::main().runOnce();
    EXPECT_TRUE(editor->maLineSetModelArray()[3]->isOpen);
    // The row is fetched again, since flipping the switch reloads the table and the cell tapped
    // above may no longer be the one shown.
    EXPECT_TRUE(row(*editor, 3)->maLineNumSetTextField->enabled());
    ASSERT_TRUE(drive::tap(*editor->backButton()));
    EXPECT_FALSE(editor->view()->superview());
    EXPECT_EQ(blockRuns, 0);
    // The key is checked to exist first, because a missing flag could read as false just as well.
    EXPECT_TRUE(UserDefaults::standard().object("customMALineisOpen3"));
    EXPECT_FALSE(UserDefaults::standard().boolean("customMALineisOpen3"));

    editor = openLandscape();
    // The block is optional; done must store and close without one.
    editor->setBlock(nullptr);
    ASSERT_TRUE(drive::tap(*row(*editor, 3)->isOpenSwitch));
    ASSERT_TRUE(drive::tap(*editor->finishButton()));
    EXPECT_FALSE(editor->view()->superview());
    EXPECT_EQ(blockRuns, 0);
    EXPECT_EQ(stored("customMALineisOpen3"), "YES");
}

TEST_F(MALineEditorsTest, LandscapeRowsReusedAfterAReloadEditTheirOwnLines) {
    // A short screen: fewer than five whole rows show, and the rows come back from the pool at every reload.
    ui::ScopedScreenProfile profile(ScreenProfile{568, 320, 2, Orientation::LandscapeRight});
    auto editor = openLandscape();
    // 320 - 54 = 266 points, so four rows of 60 fit and the fifth is cut off.
    EXPECT_LT(editor->tableView()->frame().size.height, 5 * 60);
    ASSERT_TRUE(drive::tap(*row(*editor, 4)->isOpenSwitch)); // reloads
    RunLoop::main().runOnce();
    // Scrolls to the very end: the largest offset is the content's height less the visible height.
    // The layout call then fills the rows for the new position at once.
    editor->tableView()->setContentOffset(
        Point{0, editor->tableView()->contentSize().height - editor->tableView()->bounds().size.height});
    editor->tableView()->layoutIfNeeded();
    for (int64_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        auto cell = row(*editor, r);
        if (!cell) continue; // scrolled away
        if (!editor->maLineSetModelArray()[size_t(r)]->isOpen) continue;
        const std::string before = cell->maLineNumSetTextField->text();
        // No text and false stand for the delete key. The editor gets only the field and must find
        // the line from it, so a reused cell that still pointed at its former line would change
        // the wrong model.
        editor->changeKeyBoardViewWith(std::nullopt, false, cell->maLineNumSetTextField);
        // One digit goes: "20" becomes "2" and "60" becomes "6". From a single digit nothing is
        // left, and the model then takes "1", so "5" becomes "1".
        const std::string after = before.size() > 1 ? before.substr(0, before.size() - 1) : "1";
        EXPECT_EQ(editor->maLineSetModelArray()[size_t(r)]->MALineNum, after);
    }
    // Only the lines edited changed: line 3, off, kept its period.
    EXPECT_EQ(editor->maLineSetModelArray()[3]->MALineNum, "40");
}

// --- Broker ------------------------------------------------------------------------------------------------------

TEST_F(MALineEditorsTest, BrokerRowsReportEveryChangeAtOnceAndDoneStoresBooleansOnDisk) {
    // Runs through all five lines in one editor, so that a single save has to sort out every
    // combination of text and switch.
    auto screen = openBroker();
    ASSERT_TRUE(screen);
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(screen->title(), "均线设置");
    auto done = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), std::optional<std::string>("完成"));
    EXPECT_EQ(done->style(), ui::BarButtonItemStyle::Done);
    ASSERT_EQ(screen->tableView.lock()->numberOfRowsInSection(0), 5);
    EXPECT_FALSE(screen->tableView.lock()->allowsSelection());
    EXPECT_EQ(row(*screen, 1)->MAMarkTextField.lock()->text(), "10");
    EXPECT_TRUE(row(*screen, 1)->MASwitch.lock()->on());
    EXPECT_FALSE(row(*screen, 3)->MASwitch.lock()->on());

    // Each edit of a row: the field's final text, the switch, then what "完成" stores.
    struct Case {
        int64_t line;
        std::optional<std::string> text; // typed over the field's text; nothing: left as it is
        bool flip;
        const char* storedPeriod;
        bool storedOpen;
    };
    const Case cases[] = {
        {0, std::string(""), false, "", false},      // emptied with the switch on
        {1, std::string("150"), false, "", false},   // above 120: empty, and the line off with it
        {2, std::string("120"), false, "120", true}, // the top of the range
        {3, std::string("121"), true, "", false},    // switched on, above 120
        {4, std::nullopt, true, "60", true},         // switched on only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto cell = row(*screen, c.line);
        ASSERT_TRUE(cell);
        // The cell holds its field and switch weakly; the lock keeps the field alive while it is
        // edited.
        auto field = cell->MAMarkTextField.lock();
        if (c.text) {
            ASSERT_TRUE(drive::tap(*field));
            // Clearing alone must already reach the model: the first case types nothing
            // afterwards, and its model is still expected to be empty.
            field->clearText();
            if (!c.text->empty()) {
                ASSERT_TRUE(drive::typeText(*c.text));
            }
            // The model takes the raw text while editing, so "150" and "121" stand in it for now.
            // The limit of 120 is applied only when done stores the lines.
            EXPECT_EQ(screen->maLineSetModelArray()[size_t(c.line)]->MALineNum, *c.text);
        }
        if (c.flip) {
            ASSERT_TRUE(drive::tap(*cell->MASwitch.lock()));
            // Compared with the switch itself rather than a fixed value, so that the check holds
            // whichever way the tap turned it.
            EXPECT_EQ(screen->maLineSetModelArray()[size_t(c.line)]->isOpen, cell->MASwitch.lock()->on());
        }
    }
    EXPECT_EQ(stored("customMALineNum1"), "10"); // nothing before "完成"
    screen->onDoneButtonClick();
    clock.advance(1);
    EXPECT_EQ(nav->topViewController(), host);

    // On disk at once, flags as booleans.
    UserDefaults disk(UserDefaults::standard().path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string i = std::to_string(c.line);
        EXPECT_EQ(disk.string("customMALineNum" + i).value_or("<none>"), c.storedPeriod);
        auto flag = disk.object("customMALineisOpen" + i);
        ASSERT_TRUE(flag);
        EXPECT_TRUE(flag->isBool());
        EXPECT_EQ(flag->asBool(), c.storedOpen);
    }

    // Opened again: the stored lines, the emptied ones off.
    screen = openBroker();
    EXPECT_EQ(row(*screen, 1)->MAMarkTextField.lock()->text(), "");
    EXPECT_FALSE(row(*screen, 1)->MASwitch.lock()->on());
    EXPECT_EQ(row(*screen, 2)->MAMarkTextField.lock()->text(), "120");
}

TEST_F(MALineEditorsTest, BrokerBackStoresNothing) {
    auto screen = openBroker();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(drive::tap(*row(*screen, 0)->MASwitch.lock()));
    EXPECT_FALSE(screen->maLineSetModelArray()[0]->isOpen);
    auto field = row(*screen, 2)->MAMarkTextField.lock();
    ASSERT_TRUE(drive::tap(*field));
    // Typed without clearing first, so the digit is added to "20". The 205 is above the limit and,
    // with no done, is simply given up with the screen.
    ASSERT_TRUE(drive::typeText("5"));
    EXPECT_EQ(screen->maLineSetModelArray()[2]->MALineNum, "205");
    screen->navItemClickBack(nullptr);
    clock.advance(1);
    EXPECT_EQ(nav->topViewController(), host);
    EXPECT_TRUE(UserDefaults::standard().object("customMALineisOpen0")->isBool());
    EXPECT_TRUE(UserDefaults::standard().boolean("customMALineisOpen0"));
    EXPECT_EQ(stored("customMALineNum2"), "20");
}

// --- A chart after each editor's save ----------------------------------------------------------------------------

TEST_F(MALineEditorsTest, AChartRecomputesWithTheLinesEachEditorSaved) {
    // Thirty closes that run through 10 to 16 again and again. They are uneven enough that the
    // last 5, 7, 9 and 12 of them average 12.8, 13, 12.67 and 12.92, all further apart than the
    // tolerance, so a chart still using an old period is noticed.
    std::vector<double> c;
    for (int i = 1; i <= 30; ++i) c.push_back(10 + i % 7);
    const auto bars = chartsupport::rep(chartsupport::closes(c));
    auto average = [&](int n) {
        // The plain mean of the last n closes, which is the expected value at the last bar; n may
        // not exceed 30.
        double sum = 0;
        for (int i = 30 - n; i < 30; ++i) sum += c[size_t(i)];
        return sum / n;
    };
    struct Case {
        const char* editor;
        int period;
        std::function<void(int)> edit; // sets line 0 to the period and saves
    };
    // Each editor saves a different period, and the settings carry over from case to case:
    // landscape starts from the 7 saved by portrait, and broker from the 9 saved by landscape. A
    // save that did nothing would leave the previous period and fail.
    const Case cases[] = {
        {"portrait", 7,
         [&](int p) {
             host = ui::ViewController::create();
             nav = NUV_BaseNavigationController::create(host);
             window = ui::Window::create();
             window->setRootViewController(nav);
             window->makeKeyAndVisible();
             auto screen = std::dynamic_pointer_cast<NUV_MeSysSetKlineMALineViewController>(
                 ClassRegistry::create("NUV_MeSysSetKlineMALineViewController"));
             nav->pushViewController(screen, false);
             auto field = std::dynamic_pointer_cast<MALineSetRowCell>(
                              screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)))
                              ->maLineNumSetTextField;
             screen->changeKeyBoardViewWith(std::nullopt, false, *field); // "5" → "" (1)
             // Goes into the emptied field; added to the old "5" it would make "57".
             screen->changeKeyBoardViewWith(std::to_string(p), true, *field);
             // The flag sits on a shared object and would outlast this case, so it is put down
             // before saving.
             NUV_SupportFunManager::shareInstance()->bAlertViewShow = false;
             screen->finishBtnAction();
         }},
        {"landscape", 9,
         [&](int p) {
             auto editor = openLandscape();
             auto field = row(*editor, 0)->maLineNumSetTextField;
             // Without emptying, the typed 9 would be added to the 7 left by the portrait case and
             // give 79.
             field->setText("");
             editor->changeKeyBoardViewWith(std::to_string(p), true, *field);
             editor->finishBtnAction();
         }},
        {"broker", 12,
         [&](int p) {
             auto screen = openBroker();
             auto field = row(*screen, 0)->MAMarkTextField.lock();
             ASSERT_TRUE(drive::tap(*field));
             // Typed behind the stored 9, the 12 would become 912, which is above the limit and
             // would be stored as empty.
             field->clearText();
             ASSERT_TRUE(drive::typeText(std::to_string(p)));
             screen->onDoneButtonClick();
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.editor);
        auto chart = chartsupport::portraitChart();
        // The chart computes once with the old lines, before the edit. The same chart must then
        // pick up the new period, not a chart built after the save.
        chart->setKlineRep(bars);
        ASSERT_EQ(chart->array_MALines.size(), 5u);
        k.edit(k.period);
        EXPECT_EQ(stored("customMALineNum0"), std::to_string(k.period));
        chart->setKlineRep(bars); // the chart's next recomputation
        // One value for each bar, so index 29 is the last bar, the one the expected mean is for.
        ASSERT_EQ(chart->array_MALines[0].size(), 30u);
        EXPECT_NEAR(chart->array_MALines[0][29].fValue, average(k.period), 0.01);
        // The broker case leaves its field in editing, so the shared keyboard is put away before
        // the next editor opens.
        drive::hideKeyboard();
        if (window) window->setHidden(true);
    }
}

// --- Snapshots ---------------------------------------------------------------------------------------------------

TEST_F(MALineEditorsTest, SnapshotsOfTheThreeEditorsDayAndNight) {
    // Pango measures the text for this test, so that the pixel counts below come from text laid
    // out with real fonts. The former measurer returns when the test ends.
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    const std::pair<const char*, ScreenProfile> portraitSizes[] = {{"667", {375, 667, 2}}, {"812", {375, 812, 3}}};
    const std::pair<const char*, ScreenProfile> landscapeSizes[] = {{"667", kLandscape667}, {"812", kLandscape812}};
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        // The skin is set in two places, by name and by number, and both must agree; screens take
        // colours from either.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        // Looked up after the skin was switched, since the same key gives another colour by day
        // than by night.
        const auto tableBack = *NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableBack");
        const auto cellText = *NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableCellFont");
        // Counts the pixels close to a colour within a view's area of the shot. It reads the
        // window at the time of the call, so it follows the window each pass opens.
        auto textPixels = [&](const Image& shot, const ui::View& v, const Color& color) {
            return testsupport::count(shot, v.convertRectToView(v.bounds(), window.get()), color, 0.1,
                                      testsupport::shotScale());
        };
        for (const auto& [name, size] : portraitSizes) {
            SCOPED_TRACE(name);
            ui::ScopedScreenProfile profile(size);
            // Built by hand instead of through a helper, because the bar has to get its colour
            // before the screen is pushed.
            host = ui::ViewController::create();
            nav = NUV_BaseNavigationController::create(host);
            // As the detail screen leaves its bar: in the quotes' colour.
            UQ_Skin::uq_setBackgroundImageFromColorCollector(
                *nav->navigationBar(),
                UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_Color_HQBackground"),
                ui::BarMetrics::Default);
            window = ui::Window::create();
            window->setRootViewController(nav);
            window->makeKeyAndVisible();
            auto screen = std::dynamic_pointer_cast<NUV_MeSysSetKlineMALineViewController>(
                ClassRegistry::create("NUV_MeSysSetKlineMALineViewController"));
            nav->pushViewController(screen, false);
            RunLoop::main().runOnce();
            auto shot = ui::snapshotImage(*window, testsupport::shotScale());
            ASSERT_TRUE(shot);
            // The trace carries what the writer returns, so a failure below can be matched to its
            // picture.
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("portrait-") + name + "-" + style));
            const double top =
                screen->tableView()->convertRectToView(screen->tableView()->bounds(), window.get()).origin.y;
            // Samples 20 points below the fifth row of 60, where nothing but the table's own
            // background is drawn.
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 220, top + 5 * 60 + 20, testsupport::shotScale()),
                                          tableBack, 0.03));
            auto cell = std::dynamic_pointer_cast<MALineSetRowCell>(
                screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
            // More than 20 pixels in the text colour show that the label is really drawn; the
            // exact number depends on the font.
            EXPECT_GT(textPixels(*shot, *cell->nameLabel, cellText), 20);
            window->setHidden(true);
        }
        for (const auto& [name, size] : landscapeSizes) {
            SCOPED_TRACE(name);
            ui::ScopedScreenProfile profile(size);
            auto editor = openLandscape();
            auto shot = ui::snapshotImage(*window, testsupport::shotScale());
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("landscape-") + name + "-" + style));
            const double W = size.width;
            // The title spans 50 points to either side of the middle, so 120 to the left and 10
            // down is bare bar.
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, W / 2 - 120, 10, testsupport::shotScale()),
                                          *NUV_Skin::color("Hangqing_SettingMA_NavigationColor"), 0.03));
            // Between the bar's end at 50 and the table's start at 54 the background view shows
            // through.
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, W / 2, 52, testsupport::shotScale()),
                                          *NUV_Skin::color("Me_Color_SysSet_SwiteSite_backView_color"), 0.03));
            // 54 + 300 + 10 = 364, below the last row and still on the screen, which is 375 high.
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, W / 2, 54 + 5 * 60 + 10, testsupport::shotScale()),
                                          tableBack, 0.03));
            // The title on the blue (day) or dark (night) bar is drawn in the bar's light foreground.
            EXPECT_GT(textPixels(*shot, *editor->titleLabel(), *NUV_Skin::color("NavigationBar_FontColor_Title")), 20);
            EXPECT_GT(textPixels(*shot, *row(*editor, 0)->nameLabel, cellText), 20);
            window->setHidden(true);
        }
        for (const auto& [name, size] : portraitSizes) {
            SCOPED_TRACE(name);
            ui::ScopedScreenProfile profile(size);
            // The helper advances the test clock past the push, so the shot shows the screen at
            // rest.
            auto screen = openBroker();
            ASSERT_TRUE(screen);
            auto shot = ui::snapshotImage(*window, testsupport::shotScale());
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("broker-") + name + "-" + style));
            auto cell = row(*screen, 0);
            EXPECT_GT(textPixels(*shot, *cell->nameLabel.lock(), *NUV_Skin::color("Gen_Label_Text_level1")), 20);
            // The period field's light-blue border.
            EXPECT_GT(testsupport::count(*shot,
                                         cell->MAMarkTextField.lock()->convertRectToView(
                                             cell->MAMarkTextField.lock()->bounds(), window.get()),
                                         testsupport::hex(0x85BDFF), 0.12, testsupport::shotScale()),
                      20);
            window->setHidden(true);
        }
    }
}
