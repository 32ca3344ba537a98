/*
 * Renders whole windows to images and checks them by sampled points and by counting pixels near an
 * expected colour inside a view's rectangle. A test picks a style, pushes a screen through the
 * fixture into a new key window, takes the picture and writes it out as a PNG whose path is
 * traced, so that a failure names the image to look at. The style has to be chosen before expected
 * skin colours are looked up, because they follow the current skin. Text measuring and time are
 * replaced for the length of each test, and the alert test moves the clock by hand.
 */
#include "ShellScreens.h"

#include "net/NUV_BaseReq.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Snapshot.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/HOLV_AlertView.h"

#include <gtest/gtest.h>

#include <functional>

using namespace shelltest;
using platform::Color;
using platform::Rect;
using testsupport::count;
using testsupport::hex;
using testsupport::near;
namespace ui = platform::ui;

namespace {

// Ties together the two ways a skin is named, by string and by number, with the colours expected
// under it. The colours are written out as literals, so a changed skin file shows up as a failure.
struct Style {
    const char* name;
    int64_t skinType;
    Color screen; // "Base_Normal_Background_Color"
    Color icons;  // the plain bar's icons: dark on the light bar, light on the dark one
};
const Style kStyles[] = {{"DAY", 0, hex(0xF5F6F8), hex(0x333333)}, {"NIGHT", 1, hex(0x111318), hex(0xE6E8EB)}};

class ShellSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { useAppResources(); }
    void TearDown() override {
        // Tests that never showed a window leave the pointer empty, hence the check.
        if (window) window->setHidden(true);
    }
    // Both skin systems must change together: the bar takes its background from the numbered one
    // and the screen from the named one, so switching one alone would give a picture of two skins.
    void useStyle(const Style& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
    }
    // The screen pushed over a root of the app's navigation in a new key window; on the quotes' bar, over a quote
    // screen, which leaves the bar in the quotes' colour.
    void showPushed(const std::shared_ptr<ui::ViewController>& screen, const std::string& title,
                    bool quotesBar = false) {
        // Tests call this repeatedly, so the previous window is hidden before its pointer is
        // replaced by the new one.
        if (window) window->setHidden(true);
        std::shared_ptr<ui::ViewController> root = Screen::create();
        if (quotesBar) root = NUV_HangQingParentViewController::create();
        auto navigation = NUV_BaseNavigationController::create(root);
        window = ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        screen->setTitle(title);
        navigation->pushViewController(screen, false);
        // One turn of the main loop lets work queued by the push run before anything is measured
        // or drawn.
        platform::RunLoop::main().runOnce();
    }
    // The result is in the window's own coordinates, not multiplied by the snapshot's scale of 2;
    // the counting helper is given it as it is.
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), window.get()); }

    // Members are destroyed in reverse order, so the window goes first, while the text measurer
    // and the clock are still in place.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
};

} // namespace

TEST_F(ShellSnapshotTest, BaseScreenWithSearchAndRefreshItemsAndTheSpinner) {
    for (const Style& style : kStyles) {
        SCOPED_TRACE(style.name);
        useStyle(style);
        NUV_SettingManager::shareInstance()->isAutoRefresh = false;
        auto screen = IndicesScreen::create();
        showPushed(screen, "指数");
        // The first request after launch turns the refresh item into the spinner.
        screen->requestWithBaseReq(NUV_BaseReq::create());
        platform::RunLoop::main().runOnce();

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        const std::string path = testsupport::writeSnapshotPNG(*shot, style.name);
        SCOPED_TRACE(path);
        // Looked up inside the loop, after useStyle, since the same key gives another colour in
        // the other skin.
        const Color bar = *NUV_Skin::color("General_View_BG_Color");
        const Color ink = style.icons;
        // The bar in the numbered skin's background, the screen below it in the bound one.
        EXPECT_TRUE(near(testsupport::at(*shot, 187, 30), bar));
        EXPECT_TRUE(near(testsupport::at(*shot, 187, 400), style.screen));
        // The back chevron and the magnifier stand out from the bar; the refresh icon is gone meanwhile.
        auto back = screen->navigationItem()->leftBarButtonItem()->customView();
        auto box = screen->navigationItem()->rightBarButtonItems()[1]->customView();
        // A thin icon has many blended edge pixels, so the test asks for more than 20 close to the
        // ink colour instead of an exact picture.
        EXPECT_GT(count(*shot, inWindow(*back), ink, 0.05), 20);
        EXPECT_GT(count(*shot, inWindow(*box->viewWithTag(1001)), ink, 0.05), 20);
        EXPECT_FALSE(screen->imageView->image());
        // The spinner keeps its own dark colour in both skins.
        EXPECT_GT(count(*shot, inWindow(*screen->navRightItemRefreshButt), hex(0x333333), 0.05), 20);
        // The title between them.
        EXPECT_GT(count(*shot, {150, 20, 75, 44}, *NUV_Skin::color("Gen_Label_Text_level1"), 0.1), 20);

        // Stopped: the icon is back and the spinner gone.
        screen->stopActivity();
        // The first image is a still, so the stopped state needs a picture of its own; its file
        // name gets a suffix to keep both.
        auto stopped = ui::snapshotImage(*window, 2);
        testsupport::writeSnapshotPNG(*stopped, std::string(style.name) + "-stopped");
        EXPECT_TRUE(isSkinImage(screen->imageView->image(), "NavigationBar_Image_Refresh"));
        EXPECT_GT(count(*stopped, inWindow(*screen->imageView), ink, 0.05), 20);
    }
}

// The icon colour depends on the bar as well as on the skin, so all four pairings are drawn, each
// with a new screen and window.
TEST_F(ShellSnapshotTest, BarIconsStandOutFromThePlainAndTheQuotesBarInBothSkins) {
    struct Case {
        const Style& style;
        bool quotesBar;
        Color bar;
        Color icons;
    };
    // By day the quotes' bar turns the icons from 0x333333 to white; by night both bars share
    // 0xE6E8EB and only the background differs.
    const Case cases[] = {
        {kStyles[0], false, hex(0xF5F6F8), hex(0x333333)},
        {kStyles[0], true, hex(0x2B6DE5), hex(0xFFFFFF)},
        {kStyles[1], false, hex(0x111318), hex(0xE6E8EB)},
        {kStyles[1], true, hex(0x1A1D24), hex(0xE6E8EB)},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.style.name) + (c.quotesBar ? "-quotes-bar" : "-plain-bar");
        SCOPED_TRACE(name);
        useStyle(c.style);
        auto screen = IndicesScreen::create();
        showPushed(screen, "", c.quotesBar);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, name));
        // Confirms first that the intended bar is showing; without that, the icon counts below
        // would say nothing about contrast.
        EXPECT_TRUE(near(testsupport::at(*shot, 187, 30), c.bar));
        auto back = screen->navigationItem()->leftBarButtonItem()->customView();
        auto box = screen->navigationItem()->rightBarButtonItems()[1]->customView();
        EXPECT_GT(count(*shot, inWindow(*back), c.icons, 0.05), 20);
        EXPECT_GT(count(*shot, inWindow(*box->viewWithTag(1001)), c.icons, 0.05), 20);
        // No request has been made here, so the refresh icon is still in place and has not given
        // way to the spinner.
        EXPECT_GT(count(*shot, inWindow(*screen->imageView), c.icons, 0.05), 20);
    }
}

TEST_F(ShellSnapshotTest, BarIconsFollowASkinSwitchWithoutAppearingAgain) {
    useStyle(kStyles[0]);
    auto screen = IndicesScreen::create();
    showPushed(screen, "");
    // Comes after the screen is already showing. Nothing is pushed again and the run loop is not
    // turned before the picture, so the icons must have taken the new colour from the switch
    // itself.
    useStyle(kStyles[1]);
    auto shot = ui::snapshotImage(*window, 2);
    ASSERT_TRUE(shot);
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "switched-to-night"));
    auto back = screen->navigationItem()->leftBarButtonItem()->customView();
    EXPECT_GT(count(*shot, inWindow(*back), hex(0xE6E8EB), 0.05), 20);
    EXPECT_GT(count(*shot, inWindow(*screen->imageView), hex(0xE6E8EB), 0.05), 20);
}

TEST_F(ShellSnapshotTest, BrokerScreenWithAnAlertOfEachIcon) {
    auto app = std::make_shared<AppDelegate>();
    ui::Application::shared()->setDelegate(app);
    using Show = void (BaseScreen::*)(const std::optional<std::string>&, const std::optional<std::string>&,
                                      const std::shared_ptr<NUV_AlertViewDelegate>&, int64_t,
                                      const std::optional<std::string>&, const std::optional<std::string>&, int32_t);
    // The four show methods share one signature, so a member pointer lets a single loop body drive
    // them all.
    struct Variant {
        const char* name;
        Show show;
        Color badge;
    };
    const Variant variants[] = {
        {"warning", &BaseScreen::showWarningAlertView, hex(0xF5A623)},
        {"error", &BaseScreen::showErrorAlertView, hex(0xE64340)},
        {"confirm", &BaseScreen::showConfirmAlertView, hex(0x3B8CFF)},
        {"success", &BaseScreen::showSuccessAlertView, hex(0x2DB87D)},
    };
    for (const Style& style : kStyles) {
        useStyle(style);
        auto screen = TavScreen::create();
        showPushed(screen, "个人中心");
        // showPushed has just made a new window, and the delegate must name it before an alert is
        // shown: the alert is looked for among this window's subviews.
        app->mainWindow = window;
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(style.name) + " " + v.name);
            (screen.get()->*v.show)(std::string("温馨提示"), std::string("请确认本次操作后继续。"), nullptr, 1,
                                    std::string("取消"), std::string("确定"), 20);
            // Time stands still unless the test moves it, so the alert is given time to settle
            // before it is looked for and drawn.
            clock.advance(1);
            std::shared_ptr<HOLV_AlertView> alert;
            // Runs through all subviews and keeps the last match, which is the topmost alert if
            // there were several.
            for (const auto& w : window->subviews())
                if (auto a = std::dynamic_pointer_cast<HOLV_AlertView>(w)) alert = a;
            ASSERT_TRUE(alert);
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style.name) + "-" + v.name));
            // The icon stands over the panel's top edge: its badge in the variant's colour inside a white ring.
            std::shared_ptr<ui::ImageView> icon;
            // Takes the first image view that really has an image; the test on icon keeps later
            // ones from replacing it.
            for (const auto& sub : alert->displayView()->subviews())
                if (auto image = std::dynamic_pointer_cast<ui::ImageView>(sub); image && image->image() && !icon)
                    icon = image;
            ASSERT_TRUE(icon);
            const Rect iconRect = inWindow(*icon);
            EXPECT_LT(iconRect.minY(), inWindow(*alert->displayView()).minY());
            // The badge fills most of the icon and the ring is narrow, hence the far lower
            // threshold for white.
            EXPECT_GT(count(*shot, iconRect, v.badge, 0.05), 2000);
            EXPECT_GT(count(*shot, iconRect, Color::whiteColor(), 0.02), 300);
            // Leaving by its left button frees the one-alert flag for the next.
            auto cancel = std::dynamic_pointer_cast<ui::Button>(alert->viewWithTag(NUV_AlertView::kLeftButtonTag));
            ASSERT_TRUE(cancel);
            cancel->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
            clock.advance(1);
            // The screen is new for each style, so its count starts at zero and equals the
            // variant's index plus one: "confirm" is at index 2 and expects 3. The subtraction
            // works only because v refers to the array element and is not a copy.
            EXPECT_EQ(screen->rec.alertCancels, int(&v - variants) + 1);
        }
    }
}
