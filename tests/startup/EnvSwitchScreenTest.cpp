/*
 * Drives the environment switch screen through a real window: an environment status is stored, the
 * screen is pushed, rows are tapped and the result is read back from the settings, the check marks
 * and the application's alternate icon. The tests share process-wide state (user defaults, the
 * setting manager, the skin and the application), so each one stores its environment before
 * opening the screen. The last test compares pixels of a window snapshot under the day and the
 * night skin.
 */
#include "startup/stations/TavChangeENVViewController.h"
#include "startup/stations/TavSiteInfoCell.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <optional>

using platform::IndexPath;
using platform::Value;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

class EnvSwitchScreenTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        // A 375 by 667 point screen at scale 2; the snapshot test relies on this width and takes
        // its picture at the same scale.
        platform::Device::setScreen({375, 667, 2});
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        // A launch past its first opening, with the environment and one environment value of the person's own.
        auto settings = NUV_SettingManager::shareInstance();
        // The field is set first because the write by key on the next line stores what the manager
        // holds at that moment.
        settings->bFisrtOpenApp = false;
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kFisrtOpenApp);
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    static void storeEnvironment(const std::string& status) {
        // The values go straight into the user defaults and the manager then reads them again;
        // without that read it would go on with the values it held before.
        defaults().set(NUV_SettingKeys::kAppENVStatus, Value(status));
        // "mine" marks a value of the user's own: a real switch has to remove it, a tap on the row
        // already marked has to leave it.
        defaults().set(NUV_SettingKeys::kServiceHotline, Value("mine"));
        NUV_SettingManager::shareInstance()->readUserDefaultData();
    }

    // Pushed with the tab bar hidden over a root screen, as the about page pushes it.
    std::shared_ptr<TavChangeENVViewController> open() {
        // Some tests open the screen several times, so the window of the round before is hidden
        // before a new one takes its place.
        if (window) window->setHidden(true);
        auto nav = ui::NavigationController::create(ui::ViewController::create());
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto screen = TavChangeENVViewController::create();
        screen->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(screen, false);
        // One turn of the main run loop lets work queued by the push run before the caller asks
        // the table for its cells.
        platform::RunLoop::main().runOnce();
        return screen;
    }
    // Walks the three rows and gives the marked one, or nullopt when none is. Along the way it
    // checks that the check box of a cell agrees with the cell's own selection. With two marked
    // rows it records a failure and returns the later one.
    static std::optional<int64_t> markedRow(TavChangeENVViewController& screen) {
        std::optional<int64_t> marked;
        for (int64_t row = 0; row < 3; ++row) {
            auto cell = std::dynamic_pointer_cast<TavSiteInfoCell>(
                screen.envTableView()->cellForRowAtIndexPath(IndexPath{0, row}));
            EXPECT_TRUE(cell);
            if (!cell) continue;
            EXPECT_EQ(cell->checkboxButton->selected(), cell->selected());
            if (cell->selected()) {
                EXPECT_FALSE(marked) << "two rows marked";
                marked = row;
            }
        }
        return marked;
    }
    // A failed assertion leaves this helper but not the test that called it, so the checks after
    // the call still run.
    static void tapRow(TavChangeENVViewController& screen, int64_t row) {
        ASSERT_TRUE(drive::tapRow(*screen.envTableView(), IndexPath{0, row}));
        platform::RunLoop::main().runOnce();
    }
    static std::optional<std::string> icon() { return ui::Application::shared()->alternateIconName(); }

    std::shared_ptr<ui::Window> window;
};

TEST_F(EnvSwitchScreenTest, CheckMarkFollowsTheStoredEnvironment) {
    // A status matches the row of the same number; "7" belongs to none of the three rows, so no
    // mark is expected rather than a fallback to the first.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"7", std::nullopt}};
    for (const auto& [stored, row] : cases) {
        SCOPED_TRACE(stored);
        storeEnvironment(stored);
        auto screen = open();
        EXPECT_EQ(screen->title(), std::optional<std::string>("App运行环境切换"));
        EXPECT_EQ(screen->envDataList(),
                  (std::vector<std::string>{"澄岳证券生产环境", "澄岳证券SIT环境", "澄岳证券UAT环境"}));
        EXPECT_EQ(markedRow(*screen), row);
    }
}

TEST_F(EnvSwitchScreenTest, AnotherRowSwitchesTheEnvironmentAndAsksForItsIcon) {
    storeEnvironment("0");
    auto screen = open();
    tapRow(*screen, 1);
    auto settings = NUV_SettingManager::shareInstance();
    EXPECT_EQ(settings->getAppENVStatus(), "1");
    // The stored keys are counted instead of reading the value: the user's hotline has to be gone
    // from the store, not overwritten with the new environment's default.
    const auto keys = defaults().storedKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), std::string(NUV_SettingKeys::kServiceHotline)), 0);
    EXPECT_EQ(settings->sServiceHotline, "95501"); // the SIT environment's default
    EXPECT_EQ(settings->sSiteName, "本地开发站SIT");
    EXPECT_EQ(markedRow(*screen), 1);
    EXPECT_EQ(icon(), std::optional<std::string>("AppIcon_sit"));

    // A second switch on the same open screen, from 1 to 2, shows that the mark and the icon move
    // on without opening it again.
    tapRow(*screen, 2);
    EXPECT_EQ(settings->getAppENVStatus(), "2");
    EXPECT_EQ(markedRow(*screen), 2);
    EXPECT_EQ(icon(), std::optional<std::string>("AppIcon_uat"));
}

TEST_F(EnvSwitchScreenTest, MarkedRowChangesNoSettingButStillAsksForItsIcon) {
    storeEnvironment("0");
    auto screen = open();
    // No alternate icon is set yet, so the name found after the tap must come from the tap itself.
    ASSERT_FALSE(icon());
    tapRow(*screen, 0);
    EXPECT_EQ(defaults().string(NUV_SettingKeys::kServiceHotline), "mine");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sServiceHotline, "mine");
    EXPECT_EQ(markedRow(*screen), 0);
    EXPECT_EQ(icon(), std::optional<std::string>("AppIcon_prd"));
}

TEST_F(EnvSwitchScreenTest, WithoutAlternateIconsTheEnvironmentStillChanges) {
    storeEnvironment("0");
    // Turned off before the tap: the switch has to go through although no icon can be asked for.
    ui::Application::shared()->setSupportsAlternateIcons(false);
    auto screen = open();
    tapRow(*screen, 2);
    EXPECT_EQ(NUV_SettingManager::shareInstance()->getAppENVStatus(), "2");
    EXPECT_EQ(markedRow(*screen), 2);
    EXPECT_FALSE(icon());
}

TEST_F(EnvSwitchScreenTest, IconsAreDrawnForEveryEnvironment) {
    for (int64_t row = 0; row < 3; ++row) {
        const auto name = TavChangeENVViewController::iconNameForRow(row);
        SCOPED_TRACE(name);
        auto image = platform::Image::named(name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (platform::Size{60, 60}));
    }
}

TEST_F(EnvSwitchScreenTest, SnapshotDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    storeEnvironment("1");
    struct Style {
        const char* name;
        int64_t skinType;
    };
    for (const Style style : {Style{"DAY", 0}, Style{"NIGHT", 1}}) {
        SCOPED_TRACE(style.name);
        // Both the style name and the skin type are set before open(), so the screen is built
        // under the skin being tested.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
        auto screen = open();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        testsupport::writeSnapshotPNG(*shot, style.name);
        // Read again in each round, since the colour depends on the skin just chosen.
        const auto background = *NUV_Skin::color("General_View_BG_Color");
        // The SIT row is checked: its box is blue, the others' are empty rings on the background.
        for (int64_t row = 0; row < 3; ++row) {
            auto cell = std::dynamic_pointer_cast<TavSiteInfoCell>(
                screen->envTableView()->cellForRowAtIndexPath(IndexPath{0, row}));
            // The snapshot is of the whole window, so the box is converted from the button's
            // coordinates to the window's before a pixel is picked.
            const auto box = cell->checkboxButton->convertRectToView(cell->checkboxButton->bounds(), window.get());
            const auto sample = testsupport::at(*shot, box.midX(), box.midY() - 5);
            if (row == 1)
                EXPECT_TRUE(testsupport::near(sample, testsupport::hex(0x4898F6), 0.05));
            else
                EXPECT_TRUE(testsupport::near(sample, background, 0.03));
        }
        // Below the 150-point list the screen's background.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 187, 64 + 200), background, 0.03));
    }
}

} // namespace
