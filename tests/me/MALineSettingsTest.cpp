/*
 * Checks the screen that edits the five moving-average lines, from the pure key rule up to pixels.
 * The first test calls MALineSetEditing::applyKey directly; the others use the fixture, which
 * builds a navigation stack with the screen on top and returns the screen. Input then goes through
 * taps, typed keys or a direct call to the key handler, and the result is read in three places:
 * the field's text, the line's model and the stored texts. The model follows each edit, while the
 * store changes when finishBtnAction runs. The snapshot tests set both skin systems before they
 * open the screen, then sample colours at points worked out from the layout.
 */
#include "me/MALineSetEditing.h"
#include "me/NUV_MAlineSetTableCell.h"
#include "me/NUV_MeSysSetKlineMALineViewController.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"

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

#include <optional>
#include <string>
#include <vector>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

// An out-of-range result is not clamped to the nearest limit: the field is emptied, the period
// falls back to 1 and the alert is requested. So "26" plus "0" gives 260, which leaves "" and "1"
// rather than 250.
TEST(MALineSetEditing, KeysAndDeletesKeepThePeriodBetweenOneAnd250) {
    // A missing key has two meanings, told apart by add: with add true it is the point, with add
    // false it is a deletion. When ignored is true the remaining three values are not compared,
    // because applyKey returns no result at all.
    struct Case {
        const char* current;
        std::optional<std::string> key;
        bool add;
        bool ignored;
        const char* field;
        const char* period;
        bool alert;
    };
    // The length limit looks at the text before the key. "100" is still short enough to take a
    // "0", and 1000 then fails the range check with an alert, whereas "1234" is already too long
    // and the key is dropped without one.
    const Case cases[] = {
        {"", "2", true, false, "2", "2", false},
        {"2", "6", true, false, "26", "26", false},
        {"26", "0", true, false, "", "1", true},  // 260
        {"100", "0", true, false, "", "1", true}, // 1000
        {"250", std::nullopt, true, false, "250", "250", false},
        {"25", "1", true, false, "", "1", true},        // 251
        {"", "0", true, false, "", "1", true},          // 0 first
        {"", std::nullopt, true, false, "", "1", true}, // "." on an empty field
        {"20", std::nullopt, true, false, "20", "20", false},
        {"1234", "5", true, true, "", "", false}, // more than three characters: the key is ignored
        {"26", std::nullopt, false, false, "2", "2", false},
        {"5", std::nullopt, false, false, "", "1", true}, // deleting the only digit
        {"", std::nullopt, false, true, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " + " + c.key.value_or(c.add ? "." : "del"));
        auto result = MALineSetEditing::applyKey(c.current, c.key, c.add);
        // Both sides have to agree that the key was ignored before the result is used; an ASSERT
        // that fails here leaves the whole test, not just this case.
        ASSERT_EQ(!result, c.ignored);
        if (!result) continue;
        EXPECT_EQ(result->fieldText, c.field);
        EXPECT_EQ(result->period, c.period);
        EXPECT_EQ(result->outOfRange, c.alert);
    }
}

// Holds the objects that must outlive a call to open(): the tests compare the top of the stack
// with root, and take pictures of window or hide it.
class MALineSettingsTest : public ::testing::Test {
protected:
    // The bundle path is set before the skin configuration starts, so the resources directory of
    // the source tree is already the main bundle at that point.
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
    void TearDown() override {
        // window is still null in a test that ended before open() created one. Only the latest
        // window is hidden here, so the tests that open several in a loop hide each one
        // themselves.
        if (window) window->setHidden(true);
    }
    // Pushed by class name above a plain screen, as the detail screen does.
    // On the quotes' bar: as the detail screen that opens it leaves the bar, painted in the quotes' colour.
    std::shared_ptr<NUV_MeSysSetKlineMALineViewController> open(bool onQuotesBar = false) {
        // Each call replaces root, nav and window, so one test can open the screen several times,
        // and a comparison with root refers to the latest call.
        root = ui::ViewController::create();
        nav = NUV_BaseNavigationController::create(root);
        // The bar is painted before the screen is pushed, so the screen arrives on a bar that
        // already has the quotes' colour.
        if (onQuotesBar)
            UQ_Skin::uq_setBackgroundImageFromColorCollector(
                *nav->navigationBar(),
                UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_Color_HQBackground"),
                ui::BarMetrics::Default);
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto screen = std::dynamic_pointer_cast<NUV_MeSysSetKlineMALineViewController>(
            ClassRegistry::create("NUV_MeSysSetKlineMALineViewController"));
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The null
        // return passes the failure on, for the caller to stop at.
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        nav->pushViewController(screen, false);
        // One turn of the run loop lets work queued by the push run before a test reads the rows.
        RunLoop::main().runOnce();
        return screen;
    }
    // Gives null when the table has no cell for the row or the cell is of another class. The tests
    // ask again after flipping a switch instead of keeping the old cell, so their checks hold even
    // if the table has put a new cell in that row.
    static std::shared_ptr<NUV_MAlineSetTableCell> row(NUV_MeSysSetKlineMALineViewController& screen, int64_t r) {
        return std::dynamic_pointer_cast<NUV_MAlineSetTableCell>(
            screen.tableView()->cellForRowAtIndexPath(IndexPath::forRow(r, 0)));
    }
    static std::string stored(const std::string& key) {
        return UserDefaults::standard().string(key).value_or("<none>");
    }

    // The tests that inspect the digit keyboard advance this by 0.3 after tapping a field and
    // before they ask for the input view.
    TestClock clock;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
};

} // namespace

// The fixture writes no line settings, so the expected periods and switches are those of a store
// that has not been edited: 5, 10, 20, 40 and 60, with the first three lines on.
TEST_F(MALineSettingsTest, ShowsTheFiveStoredLinesWithTheirPeriodsAndSwitches) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(nav->topViewController(), screen);
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 5);
    const char* periods[] = {"5", "10", "20", "40", "60"};
    for (int64_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        auto cell = row(*screen, r);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->maLineNumSetTextField->text(), periods[r]);
        // The field and the switch both carry their row as tag. This matters because
        // changeKeyBoardViewWith is handed a field but no row, and still has to update the right
        // line.
        EXPECT_EQ(cell->maLineNumSetTextField->tag(), r);
        EXPECT_EQ(cell->isOpenSwitch->tag(), r);
        EXPECT_EQ(cell->nameLabel->text(), "日均线");
        EXPECT_EQ(cell->isOpenSwitch->on(), r < 3);
        // A line that is off has a field that can't be edited, so enabled has to follow the
        // switch.
        EXPECT_EQ(cell->maLineNumSetTextField->enabled(), r < 3);
    }
    auto title = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "均线设置");
}

TEST_F(MALineSettingsTest, LayoutAt375And812Points) {
    struct Case {
        ScreenProfile screen;
        double tableHeight;
    };
    // The height is the screen's less 64, or less 88 on the 812-point screen: 667 - 64 = 603 and
    // 812 - 88 = 724. The table's offset of 10 is not taken off as well, so a change that
    // subtracts it fails here.
    const Case cases[] = {{{375, 667, 2}, 603}, {{375, 812, 3}, 724}, {{320, 568, 2}, 504}, {{414, 736, 3}, 672}};
    for (const auto& c : cases) {
        // Packs both sizes into one number for the failure message: 375 by 667 reads as 375667.
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        // The profile has to be in place before open(), which creates the window, and it lasts
        // until the end of this pass of the loop.
        ui::ScopedScreenProfile profile(c.screen);
        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->tableView()->frame(), (Rect{0, 10, c.screen.width, c.tableHeight}));
        EXPECT_DOUBLE_EQ(screen->tableView()->rowHeight(), 60);
        auto cell = row(*screen, 0);
        ASSERT_TRUE(cell);
        // Both frames are centred in the 60-point row: (60 - 30) / 2 = 15 for the field and (60 -
        // 40) / 2 = 10 for the label. The field ends at 11 + 64 = 75, which leaves 20 before the
        // label.
        EXPECT_EQ(cell->maLineNumSetTextField->frame(), (Rect{11, 15, 64, 30}));
        EXPECT_EQ(cell->nameLabel->frame(), (Rect{95, 10, 60, 40}));
        // The switch keeps the toolkit's own size; its frame starts where a 60-point switch would, 10 in from the
        // right.
        EXPECT_DOUBLE_EQ(cell->isOpenSwitch->frame().minX(), cell->bounds().size.width - 10 - 60);
        window->setHidden(true);
    }
}

TEST_F(MALineSettingsTest, SwitchesAndKeysEditTheLinesAndDoneStoresThemAsTexts) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // Line 3 goes on and its field opens at once; line 0 goes off.
    ASSERT_TRUE(drive::tap(*row(*screen, 3)->isOpenSwitch));
    // The run loop turns once after the tap, before the row is fetched again, so that any refresh
    // of the table has been done.
    RunLoop::main().runOnce();
    EXPECT_TRUE(screen->maLineSetModelArray()[3]->isOpen);
    EXPECT_TRUE(row(*screen, 3)->maLineNumSetTextField->enabled());
    ASSERT_TRUE(drive::tap(*row(*screen, 0)->isOpenSwitch));
    RunLoop::main().runOnce();
    EXPECT_FALSE(screen->maLineSetModelArray()[0]->isOpen);
    EXPECT_FALSE(row(*screen, 0)->maLineNumSetTextField->enabled());

    // Typing in line 1's field: "10" then "0" makes 100, a deletion 10 again, "7" 107.
    auto field = row(*screen, 1)->maLineNumSetTextField;
    ASSERT_TRUE(drive::tap(*field));
    ASSERT_TRUE(drive::typeText("0"));
    EXPECT_EQ(field->text(), "100");
    ASSERT_TRUE(drive::deleteBackward());
    ASSERT_TRUE(drive::typeText("7"));
    EXPECT_EQ(field->text(), "107");
    EXPECT_EQ(screen->maLineSetModelArray()[1]->MALineNum, "107");
    drive::hideKeyboard();

    // Nothing is stored before "完成".
    EXPECT_EQ(stored("customMALineNum1"), "10");
    screen->finishBtnAction();
    EXPECT_EQ(nav->topViewController(), root);
    const char* periods[] = {"5", "107", "20", "40", "60"};
    const char* flags[] = {"NO", "YES", "YES", "YES", "NO"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stored("customMALineNum" + std::to_string(i)), periods[i]);
        EXPECT_EQ(stored("customMALineisOpen" + std::to_string(i)), flags[i]);
    }
    auto again = NUV_SystemSetManager::getMALineSetArray();
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[1]->MALineNum, "107");
    EXPECT_FALSE(again[0]->isOpen);
    EXPECT_TRUE(again[3]->isOpen);
}

TEST_F(MALineSettingsTest, ThePeriodFieldShowsTheDigitKeyboardWithItsBarAndKeepsWholeNumbers) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto field = row(*screen, 1)->maLineNumSetTextField;
    ASSERT_TRUE(drive::tap(*field));
    clock.advance(0.3);
    auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(ui::Keyboard::shared().inputView());
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->keyBoardType(), 1001);
    auto strip = ui::Keyboard::shared().accessoryView();
    ASSERT_TRUE(strip);
    // The accessory view is only a holder; the bar that hides the keyboard is its single subview,
    // which is why the tap at the end goes to that subview.
    ASSERT_EQ(strip->subviews().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(strip->subviews()[0]));

    auto key = [&](int64_t tag) { return keyboard->numberView()->viewWithTag(tag); };
    // The digits 1 to 9 have the tags 10001 to 10009, but zero comes after the point, so its tag
    // can't be worked out by adding the digit to 10000.
    const int64_t point = 10010, zero = 10011, deleteKey = 10012;
    ASSERT_TRUE(drive::tap(*key(point))); // "10" has no point, and gets none
    EXPECT_EQ(field->text(), "10");
    ASSERT_TRUE(drive::tap(*key(deleteKey)));
    ASSERT_TRUE(drive::tap(*key(10002))); // "2"
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(screen->maLineSetModelArray()[1]->MALineNum, "12");
    // Starting from "12", the first zero gives 120, which is in range, and the second gives 1200,
    // which empties the field and sets the period to 1.
    ASSERT_TRUE(drive::tap(*key(zero)));
    ASSERT_TRUE(drive::tap(*key(zero)));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(screen->maLineSetModelArray()[1]->MALineNum, "1");
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);

    ASSERT_TRUE(drive::tap(*strip->subviews()[0]));
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(MALineSettingsTest, KeySequencesOnTheDigitKeyboardAndTheClearButton) {
    // Keys by face: digits, "." and "del"; "clear" is the field's clear button, which counts as deleting every
    // digit. After each press: the field, the line's period and whether the alert came up.
    struct Step {
        const char* key;
        const char* field;
        const char* period;
        bool alert;
    };
    // start is the field's text before the first step. Later steps work on what the step before
    // left, so the order within a case matters.
    struct Case {
        const char* name;
        const char* start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"2 6 0", "", {{"2", "2", "2", false}, {"6", "26", "26", false}, {"0", "", "1", true}}},
        {"1 0 0 0",
         "",
         {{"1", "1", "1", false}, {"0", "10", "10", false}, {"0", "100", "100", false}, {"0", "", "1", true}}},
        {"point on empty", "", {{".", "", "1", true}}},
        {"point on 20", "20", {{".", "20", "20", false}}},
        {"delete on empty", "", {{"del", "", "<unchanged>", false}}},
        {"clear", "20", {{"clear", "", "1", true}}},
        {"clear on empty", "", {{"clear", "", "<unchanged>", false}}},
    };
    auto screen = open();
    ASSERT_TRUE(screen);
    auto cell = row(*screen, 1);
    auto field = cell->maLineNumSetTextField;
    ASSERT_TRUE(drive::tap(*field));
    clock.advance(0.3);
    auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(ui::Keyboard::shared().inputView());
    ASSERT_TRUE(keyboard);
    // The clear button itself (before any alert covers the screen).
    field->setText("40");
    screen->maLineSetModelArray()[1]->MALineNum = "40";
    ASSERT_TRUE(field->clearButtonVisible());
    ASSERT_TRUE(drive::tap(*field->clearButton()));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(screen->maLineSetModelArray()[1]->MALineNum, "1");
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);

    auto settings = NUV_SupportFunManager::shareInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.start);
        const std::string before = "<unchanged>";
        // The marker is no possible period, so a press that leaves it in place proves that the
        // model was not written. It is set after the field's text, so it stands whatever setText
        // may do to the model.
        screen->maLineSetModelArray()[1]->MALineNum = before;
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.key);
            // Cleared before each press, so that a true value afterwards belongs to this press and
            // not to an earlier one.
            settings->bAlertViewShow = false;
            const std::string face = step.key;
            if (face == "clear") {
                // On an empty field the clear button need not be showing; clearText() is called
                // all the same to prove that nothing changes.
                ASSERT_TRUE(field->clearButtonVisible() || field->text().empty());
                field->clearText();
            } else {
                // "6" becomes 10000 + 6 = 10006. "0" has to be caught before the last branch,
                // which would give 10000 instead of the zero key's 10011.
                const int64_t tag = face == "."     ? 10010
                                    : face == "del" ? 10012
                                    : face == "0"   ? 10011
                                                    : 10000 + (face[0] - '0');
                ASSERT_TRUE(drive::tap(*keyboard->numberView()->viewWithTag(tag)));
            }
            EXPECT_EQ(field->text(), step.field);
            EXPECT_EQ(screen->maLineSetModelArray()[1]->MALineNum, step.period);
            EXPECT_EQ(settings->bAlertViewShow, step.alert);
        }
    }
    // What a clear leaves is what "完成" stores.
    field->setText("20");
    field->clearText();
    drive::hideKeyboard();
    screen->finishBtnAction();
    EXPECT_EQ(stored("customMALineNum1"), "1");
}

TEST_F(MALineSettingsTest, APeriodOutOfRangeEmptiesTheFieldWithOneAlertAndStoresOne) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto field = row(*screen, 2)->maLineNumSetTextField;
    // Calls the key handler directly, without the keyboard. The row starts at 20, so the first
    // zero stays in range and the second does not. The alert flag is not reset here, so the check
    // between the two calls also needs it to be clear when the test starts.
    screen->changeKeyBoardViewWith(std::string("0"), true, *field); // 200
    EXPECT_EQ(field->text(), "200");
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    screen->changeKeyBoardViewWith(std::string("0"), true, *field); // 2000
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(screen->maLineSetModelArray()[2]->MALineNum, "1");
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    screen->finishBtnAction();
    EXPECT_EQ(stored("customMALineNum2"), "1");
}

TEST_F(MALineSettingsTest, SwitchingAllOffStoresFiveNoAndBackDropsTheEdits) {
    auto screen = open();
    ASSERT_TRUE(screen);
    for (int64_t r = 0; r < 3; ++r) {
        ASSERT_TRUE(drive::tap(*row(*screen, r)->isOpenSwitch));
        RunLoop::main().runOnce();
    }
    screen->navigationBarBackButtonClick();
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(UserDefaults::standard().boolean("customMALineisOpen0"));
    EXPECT_TRUE(NUV_SystemSetManager::getMALineSetArray()[0]->isOpen);

    // A fresh screen starts from the store again. If going back had saved the edits, these taps
    // would turn the three lines on and the five "NO" below would fail.
    screen = open();
    for (int64_t r = 0; r < 3; ++r) {
        ASSERT_TRUE(drive::tap(*row(*screen, r)->isOpenSwitch));
        RunLoop::main().runOnce();
    }
    screen->finishBtnAction();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stored("customMALineisOpen" + std::to_string(i)), "NO");
}

TEST_F(MALineSettingsTest, SnapshotDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        // The skin is kept in two places, one by style name and one by number, and both have to
        // agree before the screen is built. The expected colour below is looked up through the
        // second.
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        auto screen = open();
        ASSERT_TRUE(screen);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        const auto back = *NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableBack");
        // Below the last row, the table's own colour.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 200, 64 + 10 + 5 * 60 + 40), back, 0.03));
        // The rows and their fields are clear over it, not white.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 220, 64 + 10 + 30), back, 0.03));
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 14, 64 + 10 + 30), back, 0.03));
        window->setHidden(true);
    }
}

TEST_F(MALineSettingsTest, SnapshotWithThePeriodKeyboardUpDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        auto screen = open();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(drive::tap(*row(*screen, 1)->maLineNumSetTextField));
        clock.advance(0.3);
        RunLoop::main().runOnce();
        // Takes the whole screen rather than window, because the keyboard has to be in the picture
        // too.
        auto shot = ui::snapshotScreen(2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "keyboard-" + style));
        // The keyboard looks the same in both skins: the key faces white over its grey, the hide bar's face light.
        auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(ui::Keyboard::shared().inputView());
        ASSERT_TRUE(keyboard);
        // The hide bar takes the top 38 points of the keyboard's frame, so top is where the keys'
        // area begins: top - 15 falls on the bar and top + 2 on the grey beside the keys.
        const double top = ui::Keyboard::shared().frame().origin.y + 38;
        const auto key = keyboard->numberView()->viewWithTag(10001)->frame();
        // Samples 5 points in from the key's left edge at half its height, which keeps clear of a
        // digit drawn in the middle.
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*shot, key.origin.x + 5, top + key.origin.y + key.size.height / 2),
                              testsupport::hex(0xffffff), 0.03));
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 2, top + 2), testsupport::hex(0xdbdbdb), 0.03));
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 375 - 40, top - 15), testsupport::hex(0xf8f9fb), 0.03));
        // The rows above keep the table's colour.
        const auto back = *NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableBack");
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 220, 64 + 10 + 30), back, 0.03));
        drive::hideKeyboard();
        window->setHidden(true);
    }
}

TEST_F(MALineSettingsTest, OnTheQuotesBarTheBackArrowTitleAndDoneAreLightInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        auto screen = open(true);
        ASSERT_TRUE(screen);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // Weighs the channels by how bright they look; the weights add up to 1, so white gives 1.0
        // and plain green only 0.587.
        auto light = [](const Color& c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue > 0.8; };
        // The picture is of the window, so each view's bounds are converted to window coordinates
        // before its pixels are counted.
        auto inWindow = [&](const ui::View& v) { return v.convertRectToView(v.bounds(), window.get()); };
        auto item = screen->navigationItem();
        // These are lower limits, so small differences in how glyph edges are drawn don't matter.
        // They tell something only while the bar's own colour stays below the brightness limit; on
        // a light bar the background would be counted as well.
        EXPECT_GT(testsupport::count(*shot, inWindow(*item->leftBarButtonItem()->customView()), light), 20);
        EXPECT_GT(testsupport::count(*shot, inWindow(*item->titleView()), light), 100);
        EXPECT_GT(testsupport::count(*shot, inWindow(*item->rightBarButtonItem()->customView()), light), 40);
        window->setHidden(true);
    }
}
