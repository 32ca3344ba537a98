// The push settings, the about and version pages and the operation guide, pushed and presented as the settings
// screens open them, against the development station on the test clock; PNGs day and night for a look by eye.

#include "MeScreensFixture.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "me/settings/NUV_MeSysSetAboutUsViewController.h"
#include "me/settings/NUV_MeSysSetPushSetViewController.h"
#include "me/settings/NUV_MeSysSetSoftAboutViewController.h"
#include "me/settings/TavAboutUSViewController.h"
#include "me/settings/TavAppVersionViewController.h"
#include "me/settings/TavUserGuideViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/AppDelegate.h"
#include "shell/NUV_AppOperateGuideView.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "startup/stations/TavChangeENVViewController.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_Switch_Push.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::IndexPath;
using platform::Rect;
using Push = NUV_MeSysSetPushSetViewController;

namespace {

// Helpers for the push settings tests. A test opens the screen with openPush, picks a switch by
// its row, flips it with a tap and then compares three separate places: the switch itself, the
// string in the user defaults and the feature flag in NUV_SupportFunManager.
class SettingsPagesTest : public metest::MeScreensFixture {
protected:
    // The switch is found by tag, the base kPushSwitchTag plus the row, so the switch of row 1
    // carries kPushSwitchTag + 1. The result is null when the table gives no cell for the row, and
    // also when the tagged view is of another class.
    std::shared_ptr<NUV_Switch_Push> switchOfRow(const Push& screen, int64_t row) {
        auto cell = screen.tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        return cell ? std::dynamic_pointer_cast<NUV_Switch_Push>(cell->viewWithTag(Push::kPushSwitchTag + row))
                    : nullptr;
    }
    std::shared_ptr<Push> openPush() {
        auto screen = Push::create();
        screen->setTitle(std::string("推送设置"));
        push(screen);
        return screen;
    }
    // Reads the raw string and not a boolean, so that a test can tell an absent key (nullopt) from
    // a stored "NO", and sees whether a value such as "1" was left as it was.
    static std::optional<std::string> stored(const char* key) { return platform::UserDefaults::standard().string(key); }
    static bool pushFeature() { return NUV_SupportFunManager::shareInstance()->bSupportInfoPush; }
    // The tap goes through the input driver, so the switch's own action does the storing. The
    // second on the clock leaves time for whatever the tap started. A failed assertion in here
    // leaves only this helper; the test that called it goes on.
    void flip(const std::shared_ptr<NUV_Switch_Push>& toggle) {
        ASSERT_TRUE(drive::tap(*toggle));
        clock().advance(1);
    }
    std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }
};

// Covers what opening the screen does to each stored value. An absent key counts as on and is
// written as "YES". The value "1" shows as off and stays "1", so the screen compares with the word
// and does not take other true-looking strings for on.
TEST_F(SettingsPagesTest, ThePushSwitchShowsTheStoredChoiceAndTheFeatureFollowsIt) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
        std::optional<std::string> after;
    };
    const Case cases[] = {{std::nullopt, true, "YES"}, {"YES", true, "YES"}, {"NO", false, "NO"}, {"1", false, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        auto& defaults = platform::UserDefaults::standard();
        if (c.stored)
            defaults.set(Push::kPushSwitchKey, platform::Value(*c.stored));
        else
            defaults.remove(Push::kPushSwitchKey);
        // The flag starts as the opposite of what is expected, so the check further down can pass
        // only if opening the screen set it. For the stored "NO" it starts true and has to end
        // false.
        NUV_SupportFunManager::shareInstance()->bSupportInfoPush = !c.on;
        // Without this the screen of the previous case would still lie in the navigation; each
        // case should start from a newly opened screen that reads the key prepared above.
        navigation.reset();
        auto screen = openPush();
        auto toggle = switchOfRow(*screen, 0);
        ASSERT_TRUE(toggle);
        EXPECT_EQ(toggle->isOn(), c.on);
        EXPECT_EQ(pushFeature(), c.on);
        EXPECT_EQ(stored(Push::kPushSwitchKey), c.after);
    }
}

TEST_F(SettingsPagesTest, FlipsStoreYesAndNoAndOnlyThePushSwitchMovesTheFeature) {
    auto screen = openPush();
    auto pushSwitch = switchOfRow(*screen, 0);
    auto quiet = switchOfRow(*screen, 1);
    ASSERT_TRUE(pushSwitch && quiet);
    // The second switch differs from the first when nothing is stored: it shows off, and opening
    // the screen does not fill in its key.
    EXPECT_FALSE(quiet->isOn());
    EXPECT_FALSE(stored(Push::kNightSwitchKey)) << "nothing written until the user flips it";
    auto cell = screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    EXPECT_TRUE(shelltest::findLabel(cell, Push::kQuietHours));

    // The push switch stands on here, so the first flip stores "NO" and the second "YES". The
    // feature flag has to follow both times, with no restart in between.
    flip(pushSwitch);
    EXPECT_EQ(stored(Push::kPushSwitchKey), "NO");
    EXPECT_FALSE(pushFeature());
    flip(pushSwitch);
    EXPECT_EQ(stored(Push::kPushSwitchKey), "YES");
    EXPECT_TRUE(pushFeature());

    flip(quiet);
    EXPECT_EQ(stored(Push::kNightSwitchKey), "YES");
    // The flag is set by hand against the stored push choice, which is "YES" at this point. If
    // flipping the quiet switch worked the flag out again from that choice, it would come back as
    // true and the last check would fail.
    NUV_SupportFunManager::shareInstance()->bSupportInfoPush = false;
    flip(quiet);
    EXPECT_EQ(stored(Push::kNightSwitchKey), "NO");
    EXPECT_FALSE(pushFeature()) << "the do-not-disturb switch leaves the feature alone";
}

TEST_F(SettingsPagesTest, AfterARestartWithPushTurnedOffRegistrationSeesTheSwitchOff) {
    auto screen = openPush();
    flip(switchOfRow(*screen, 0));
    ASSERT_EQ(stored(Push::kPushSwitchKey), "NO");
    // The navigation and the local pointer both hold the screen, so both are let go; otherwise the
    // old screen would live on into the next launch.
    navigation.reset();
    screen.reset();
    // Not the first open of the app, whose clean-up starts the stored values afresh.
    NUV_SettingManager::shareInstance()->bFisrtOpenApp = false;
    // The value set in memory is lost at the restart below, so it is written to the defaults as
    // well, where the next launch reads it.
    NUV_SettingManager::shareInstance()->writeUserDefaultDataWithKey(NUV_SettingKeys::kFisrtOpenApp);

    // Setting the root to its own path plays a restart: state held in memory is dropped and read
    // again from the files. The flag was turned off by the flip, so finding it true on the next
    // line shows that the memory really was dropped, and that a later false comes from the launch
    // code.
    platform::AppHome::setRoot(platform::AppHome::root());
    ASSERT_TRUE(pushFeature()) << "the broker's feature default";
    auto app = AppDelegate::create();
    // The push screen is not opened in this launch, so the launch code itself has to carry the
    // stored "NO" over to the feature flag before it decides about registration.
    app->configJPushServiceAliasWithOptions({});
    EXPECT_FALSE(pushFeature());
    EXPECT_TRUE(ui::Application::shared()->currentUserNotificationSettings().isNull()) << "no registration";

    // Turned on again, the next launch registers.
    Push::saveData("YES", Push::kPushSwitchKey);
    // saveData has written the string without a switch or a screen. The second restart makes sure
    // that the registration follows from what is stored and not from state left over from the
    // launch before.
    platform::AppHome::setRoot(platform::AppHome::root());
    AppDelegate::create()->configJPushServiceAliasWithOptions({});
    EXPECT_TRUE(pushFeature());
    EXPECT_FALSE(ui::Application::shared()->currentUserNotificationSettings().isNull());
}

TEST_F(SettingsPagesTest, TheAboutPageCallCarriesFourLiteralsAndThePageShowsThemAsGiven) {
    EXPECT_EQ(NUV_MeSysSetAboutUsViewController::setAppVersionScript("1.0", std::nullopt, "95'1\"); x(", "ab"),
              "setAppVersion(\"1.0\",\"\",\"95\\u00271\\\"); x(\",\"ab\")");

    auto settings = NUV_SettingManager::shareInstance();
    // This hotline has both kinds of quotes, a closing bracket and a piece of script in it. Put
    // into the call unescaped it would end the argument early, and the page could not show it
    // character for character.
    settings->sServiceHotline = "400-'8888'\");alert(1)//";
    settings->sServiceAccountCode = "";
    // The package in use is the downloaded one: its version is the one shown.
    const std::string documents = NUV_FileHandle::nuv_getDocumentPathWithFileName("trade");
    ASSERT_TRUE(platform::files::createDirectories(documents).ok());
    ASSERT_TRUE(platform::files::writeAtomically(documents + "/config.txt", R"({"version":"D-2026.3"})").ok());
    // The flag marks the downloaded package as the one in use; the version from the config.txt
    // written above then has to turn up in the page's h5Version.
    settings->bDocumentTradeFilesExist = true;

    auto screen = NUV_MeSysSetAboutUsViewController::create();
    screen->setHidesBottomBarWhenPushed(true);
    push(screen);
    // The page's elements can be filled only once it has loaded. The extra turn of the run loop
    // lets work queued at the end of the load run before the texts are read.
    ASSERT_TRUE(screen->webView() && drive::waitForLoadEnd(*screen->webView()));
    platform::RunLoop::main().runOnce();
    // Reads textContent from the live page, so a value has gone the whole way through the script
    // call and comes back as plain text, including characters that would mean something in HTML.
    auto text = [&](const char* id) {
        return screen->webView()->stringByEvaluatingJavaScriptFromString(std::string("document.getElementById('") + id +
                                                                         "').textContent");
    };
    EXPECT_EQ(text("appVersion"), settings->getVersionInformation());
    EXPECT_EQ(text("h5Version"), "D-2026.3");
    EXPECT_EQ(text("hotline"), "400-'8888'\");alert(1)//") << "one argument, shown as given";
    EXPECT_EQ(text("accountCode"), "");
    ASSERT_TRUE(screen->webView()->request());
    // Only a part of the address is compared, because what stands before it depends on where the
    // resources lie on the machine.
    EXPECT_NE(screen->webView()->request()->url.find("web/view/me/aboutUs.html"), std::string::npos);
    EXPECT_EQ(screen->webView()->frame().size.height, 603);
    EXPECT_EQ(screen->title().value_or(""), "");
}

// Runs the same presses on both pages that carry a logo. The short presses come first, on the same
// logo, so the long one also shows that they left nothing behind that would open a second screen.
TEST_F(SettingsPagesTest, OnlyAFiveSecondPressOnEitherLogoOpensOneEnvironmentScreen) {
    for (const std::string page : {"about", "version"}) {
        SCOPED_TRACE(page);
        navigation.reset();
        std::shared_ptr<ui::ViewController> screen;
        std::shared_ptr<ui::ImageView> logo;
        if (page == "about") {
            auto about = push(TavAboutUSViewController::create());
            // The page holds its logo weakly, so lock() gives null once no view keeps the image
            // alive. The assertion after the branches covers both pages.
            logo = about->logoImageView.lock();
            screen = about;
        } else {
            auto version = push(TavAppVersionViewController::create());
            logo = version->logoImageView.lock();
            EXPECT_EQ(version->versionLabel.lock()->text(), "v1.0.0");
            screen = version;
        }
        ASSERT_TRUE(logo);
        ASSERT_TRUE(drive::tap(*logo));
        // 4.9 seconds lies just under the limit of five. The clock then runs five seconds more, so
        // that an opening that was merely late would show up too.
        ASSERT_TRUE(drive::longPress(*logo, 4.9));
        clock().advance(5);
        EXPECT_EQ(top(), screen) << "a tap and a 4.9 s press do nothing";

        ASSERT_TRUE(drive::longPress(*logo, 5.5));
        clock().advance(5.0);
        EXPECT_TRUE(std::dynamic_pointer_cast<TavChangeENVViewController>(top()));
        clock().advance(1);
        // The three are the screen at the bottom, the page with the logo and the environment
        // screen. A press that acted when the limit was reached and again on release would make
        // four.
        EXPECT_EQ(navigation->viewControllers().size(), 3u) << "one screen for the whole press";
    }
}

TEST_F(SettingsPagesTest, TheGuideHidesTheStatusBarUntilATouchDismissesIt) {
    auto owner = push(TavUserGuideViewController::create());
    EXPECT_EQ(owner->title(), "操作指引");
    // The page says it has nothing to show.
    bool said = false;
    // Looks only at the direct subviews of the page. A label moved into a container view would no
    // longer be found here.
    for (const auto& v : owner->view()->subviews())
        if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) said = said || label->text() == "暂无操作指引";
    EXPECT_TRUE(said);
    auto guide = NUV_MeSysSetSoftAboutViewController::create();
    navigation->presentViewController(guide, true);
    clock().advance(1);
    auto app = ui::Application::shared();
    EXPECT_TRUE(app->statusBarHidden());
    ASSERT_TRUE(guide->guideView());
    EXPECT_EQ(guide->guideView()->frame(), ui::Screen::main().bounds());

    // An empty touch set and no event are enough, as the dismissal does not depend on where the
    // finger lands. The second on the clock lets the dismissal finish before the presented
    // controller is checked.
    guide->touchesBegan({}, nullptr);
    clock().advance(1);
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_FALSE(app->statusBarHidden());

    // The guide's own finish button dismisses it the same way.
    auto again = NUV_MeSysSetSoftAboutViewController::create();
    navigation->presentViewController(again, true);
    clock().advance(1);
    // Has to hold before the second way out is tried; otherwise the final check that the bar is
    // visible would prove nothing.
    ASSERT_TRUE(app->statusBarHidden());
    again->dismissAppOperateGuideView();
    clock().advance(1);
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_FALSE(app->statusBarHidden());
}

TEST_F(SettingsPagesTest, TheGuidePresentedOnItsSideFillsTheScreenTurnedUpright) {
    // The main screen becomes an iPhone 8 on its side, 667 by 375 points, until the object goes
    // out of scope at the end of the test.
    ui::ScopedScreenProfile side(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    push(TavUserGuideViewController::create());
    // The window gets the sideways bounds by hand before the guide is presented over it, so that
    // the turn to upright starts from a landscape layout.
    window->setFrame(ui::Screen::main().bounds());
    auto guide = NUV_MeSysSetSoftAboutViewController::create();
    navigation->presentViewController(guide, true);
    clock().advance(1);
    ASSERT_TRUE(guide->guideView());
    EXPECT_EQ(guide->guideView()->frame(), ui::Screen::main().bounds());
    // The comparison with the screen's bounds alone would also hold if nothing had turned, with
    // both 667 wide. The width of 375 shows that the screen itself is upright while the guide is
    // up.
    EXPECT_EQ(guide->guideView()->frame().size.width, 375);
    // The phone is still on its side: closing the guide turns the screen under it back.
    guide->touchesBegan({}, nullptr);
    clock().advance(1);
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_EQ(ui::Screen::main().bounds().size, platform::Size(667, 375));
    EXPECT_EQ(ui::Application::shared()->statusBarOrientation(), ui::InterfaceOrientation::LandscapeRight);
}

// Takes pictures of a screen in two sizes and two skins, four for each screen, and hands each
// picture to a check. The PNG files are for the eye; the checks ask only whether the texts and
// logos stand out from their ground.
class SettingsPagesSnapshotTest : public SettingsPagesTest {
protected:
    // Text is measured with Pango as long as the test object lives, so the labels in the pictures
    // are laid out with real font sizes.
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};

    // One turn of the run loop comes first so that queued work is done before the picture is
    // taken. The result is null when no picture could be made; then no file is written, and the
    // caller has to check.
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    // Whether some pixels of the rectangle stand out from the ground (a text drawn and readable on it).
    static bool drawnOn(const platform::Image& image, const Rect& r, const platform::Color& ground, double scale) {
        int far = 0;
        // The rectangle is in points and the picture in pixels, so the edges are multiplied by the
        // scale. With a scale of 2, a label from y 10 to y 30 is looked for in pixel rows 20 to
        // 59.
        for (int y = int(r.minY() * scale); y < int(r.maxY() * scale); ++y)
            for (int x = int(r.minX() * scale); x < int(r.maxX() * scale); ++x)
                if (testsupport::contrastRatio(image.pixel(x, y), ground) > 3) ++far;
        // More than 20 pixels with a contrast above 3 are needed, so a few odd pixels at an edge
        // do not pass for a text.
        return far > 20;
    }
    template <class Screen>
    void each(const char* name, const std::function<void(Screen&, const platform::Image&, double)>& check,
              const std::optional<std::string>& title = std::nullopt) {
        for (const auto& [size, profile] : {std::pair{"375x667", ui::ScreenProfiles::iPhone8()},
                                            std::pair{"375x812", ui::ScreenProfiles::iPhoneX()}}) {
            // The profile has to be in place before the screen is created below, so that the
            // screen is laid out for this size. It is put back at the end of each round, before
            // the next size.
            ui::ScopedScreenProfile scoped(profile);
            for (const std::string skin : {"DAY", "NIGHT"}) {
                const std::string variant = std::string(name) + "-" + size + "-" + skin;
                SCOPED_TRACE(variant);
                // The skin is switched before the screen is made, and the old navigation is
                // dropped, so that colours chosen while the views are built belong to this skin.
                switchSkin(skin);
                navigation.reset();
                auto screen = Screen::create();
                if (title) screen->setTitle(title);
                push(screen);
                window->setFrame(ui::Screen::main().bounds());
                auto image = shoot(variant);
                // A missing picture leaves the whole helper, so the remaining variants are
                // skipped. An assertion inside the check leaves only that check, and the next
                // variant still runs.
                ASSERT_TRUE(image);
                check(*screen, *image, testsupport::shotScale());
            }
        }
    }
};

TEST_F(SettingsPagesSnapshotTest, PushSettingsDayAndNight) {
    // The second row's switch is off when nothing is stored, so its key is set first and the
    // pictures show it on.
    platform::UserDefaults::standard().set(Push::kNightSwitchKey, platform::Value("YES"));
    each<Push>(
        "push",
        [&](Push& screen, const platform::Image& image, double scale) {
            for (int64_t row : {0, 1}) {
                auto cell = screen.tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
                ASSERT_TRUE(cell);
                // The colour is looked up inside the check, after the skin was switched, so it is
                // the day or the night colour that belongs to this very picture.
                const auto ground = *NUV_Skin::color("Me_Color_Cell_Table");
                EXPECT_TRUE(drawnOn(image, inWindow(*cell->textLabel()), ground, scale)) << cell->textLabel()->text();
            }
            auto cell = screen.tableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
            // The quiet hours stand in a label of their own beside the cell's text label, so the
            // loop above does not cover them. The label is found by its text.
            auto detail = shelltest::findLabel(cell, Push::kQuietHours);
            ASSERT_TRUE(detail);
            EXPECT_TRUE(drawnOn(image, inWindow(*detail), *NUV_Skin::color("Me_Color_Cell_Table"), scale));
        },
        std::string("推送设置"));
}

TEST_F(SettingsPagesSnapshotTest, AboutAndVersionDayAndNight) {
    each<TavAboutUSViewController>("about", [&](TavAboutUSViewController& screen, const platform::Image& image,
                                                double scale) {
        // The ground is taken from the picture itself, five points in from the left and five below
        // the top of the page's view. That spot has to stay free of content, or the contrast would
        // be measured against the wrong colour.
        const auto ground = testsupport::at(image, 5, inWindow(*screen.view()).minY() + 5, scale);
        for (const auto& label : {screen.titleLabel.lock(), screen.companyInfoLabel.lock(), screen.title2Label.lock()})
            EXPECT_TRUE(drawnOn(image, inWindow(*label), ground, scale)) << label->text();
        EXPECT_TRUE(drawnOn(image, inWindow(*screen.logoImageView.lock()), ground, scale));
    });
    each<TavAppVersionViewController>(
        "version", [&](TavAppVersionViewController& screen, const platform::Image& image, double scale) {
            const auto ground = testsupport::at(image, 5, inWindow(*screen.view()).minY() + 5, scale);
            for (const auto& label : {screen.titleLabel.lock(), screen.versionLabel.lock(), screen.textLabel.lock()})
                EXPECT_TRUE(drawnOn(image, inWindow(*label), ground, scale)) << label->text();
        });
}

} // namespace
