/*
 * Drives a minimal subclass of the base screen to pin down when createView runs, what rectangle it
 * gets, how the background follows the skin, when the back item applies, and that observers go
 * away with the screen. The recorder appends an entry per build, and the switch helper posts the
 * two notifications that make a loaded screen build again. The notification centre and the skin
 * support are shared objects, so a test sets the bundle path, loads the skin configuration and
 * picks a style itself where its result depends on them.
 */
#include "shell/NUV_BaseViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using platform::Rect;
namespace ui = platform::ui;

namespace {

// Records each build with the rectangle and the first-build flag it saw.
class BuildRecorder : public NUV_BaseViewController {
    APP_OBJECT(BuildRecorder, NUV_BaseViewController)
public:
    struct Build {
        Rect rect;
        bool first;
    };
    void createView(const Rect& rect) override {
        builds.push_back({rect, bFirstCreateView_});
        // Adding the subview on the first build only makes the later subview count meaningful: one
        // after three builds means that rebuilding neither clears the view nor fills it twice.
        if (bFirstCreateView_) view()->addSubview(ui::View::create(Rect{0, 0, 10, 10}));
    }
    std::vector<Build> builds;

protected:
    BuildRecorder() = default;
};

void postSwitches() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("Notification_SettingSkin");
    center.post("Notification_SettingLanguage");
}

} // namespace

TEST(BaseViewController, BuildsOnceWithTheFrameThenAgainWithTheBoundsOnEachSwitch) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto screen = BuildRecorder::create();
    // Nothing is built before the view loads.
    postSwitches();
    EXPECT_TRUE(screen->builds.empty());

    // Asking for view() loads it and runs the first build before setFrame is applied, so this
    // rectangle is not what that build saw. The new frame by itself adds no build.
    screen->view()->setFrame(Rect{0, 0, 375, 667});
    ASSERT_EQ(screen->builds.size(), 1u);
    EXPECT_TRUE(screen->builds[0].first);
    EXPECT_EQ(screen->view()->subviews().size(), 1u);
    EXPECT_EQ(screen->edgesForExtendedLayout(), ui::RectEdgeNone);

    // An origin of 64 tells the frame from the bounds: the rebuilds must see {0, 0, 375, 603}, not
    // {0, 64, 375, 603}. The count goes from 1 to 3, one for each notification.
    screen->view()->setFrame(Rect{0, 64, 375, 603});
    postSwitches();
    ASSERT_EQ(screen->builds.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(screen->builds[i].first);
        EXPECT_EQ(screen->builds[i].rect, (Rect{0, 0, 375, 603}));
    }
    EXPECT_EQ(screen->view()->subviews().size(), 1u);
    // Other notifications do nothing.
    platform::NotificationCenter::defaultCenter().post("com.uq.skinStyle.did.notification");
    EXPECT_EQ(screen->builds.size(), 3u);
}

TEST(BaseViewController, FirstBuildSeesTheViewsFrame) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto screen = BuildRecorder::create();
    screen->loadViewIfNeeded();
    ASSERT_EQ(screen->builds.size(), 1u);
    EXPECT_EQ(screen->builds[0].rect, screen->view()->frame());
}

TEST(BaseViewController, BackgroundFollowsTheSkinStyle) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto skin = UQ_SkinSupport::sharedSupport();
    skin->skinSupportInitConfig();
    skin->uq_setSkinStyle("DAY");
    auto screen = BuildRecorder::create();
    screen->loadViewIfNeeded();
    EXPECT_EQ(screen->view()->backgroundColor(), testsupport::hex(0xF5F6F8));
    // The view is already loaded here, so the new colour has to arrive through the style change
    // itself.
    skin->uq_setSkinStyle("NIGHT");
    EXPECT_EQ(screen->view()->backgroundColor(), testsupport::hex(0x111318));
}

TEST(BaseViewController, BackItemAnswersByTheNavigationStack) {
    auto root = BuildRecorder::create();
    // Outside a navigation controller there is no single screen on a stack.
    EXPECT_TRUE(root->isNavItemLeftBack());

    auto navigation = ui::NavigationController::create(root);
    EXPECT_FALSE(root->isNavItemLeftBack());
    auto window = ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();

    auto pushed = BuildRecorder::create();
    navigation->pushViewController(pushed, false);
    EXPECT_TRUE(pushed->isNavItemLeftBack());
    // The answer depends on the size of the stack, not on the screen's place in it: the root says
    // false when alone and true once a second screen is pushed.
    EXPECT_TRUE(root->isNavItemLeftBack());

    pushed->navItemClickBack(nullptr);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->viewControllers()[0], root);
    // Going back from the root leaves it where it is.
    root->navItemClickBack(nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    window->setHidden(true);
}

TEST(BaseViewController, AReleasedScreenNoLongerListens) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // Other observers may already be registered on the shared centre, so the counts are compared
    // with this starting value, not with zero.
    const size_t before = center.observerCount("Notification_SettingSkin");
    std::weak_ptr<BuildRecorder> weak;
    {
        auto screen = BuildRecorder::create();
        screen->loadViewIfNeeded();
        EXPECT_EQ(center.observerCount("Notification_SettingSkin"), before + 1);
        EXPECT_EQ(center.observerCount("Notification_SettingLanguage"), before + 1);
        weak = screen;
    }
    // Expiry shows that being registered as an observer does not keep the screen alive.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(center.observerCount("Notification_SettingSkin"), before);
    postSwitches();
}
