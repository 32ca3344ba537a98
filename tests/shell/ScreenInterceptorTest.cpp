/*
 * Shows screens in real navigation and tab containers and compares, record by record and in order,
 * what the shared analytics holds afterwards; it also looks at which pending requests survive a
 * push. The other half concerns hooks: entries of a property list name a class and a method, a new
 * launch installs them, and running the method then reports the entry's label. Analytics, the
 * connection manager and the method hooks are shared objects, so tests clear the records before
 * the step they measure. A relaunch has to come before any screen is shown or hook counted.
 */
#include "ShellScreens.h"

#include "account/UQ_ViewControllerIntercepter.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MethodHooks.h"
#include "platform/core/PropertyList.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using namespace shelltest;
using platform::Analytics;
namespace ui = platform::ui;

namespace {

// The launch controller, by the class name the interceptor spares.
SHELL_TEST_SCREEN(LaunchScreen, "NUV_InitViewController")

// An object whose method carries a hook point a configuration may name.
class HookedObject : public platform::Object {
    // The name registered here is the one a configuration entry's class must match, character for
    // character.
    APP_OBJECT(HookedObject, platform::Object)
public:
    int runs = 0;
    void share() {
        ++runs;
        // This string must equal the one declared below the class and the entry's selector; the
        // count above goes up whether or not a hook is installed.
        APP_HOOK_POINT("shareWithType:");
    }

protected:
    HookedObject() = default;
};
// Makes the point known without any object: the test finds a block installed before it creates its
// first HookedObject.
APP_DECLARE_HOOK_POINT(HookedObject, "shareWithType:");

class ScreenInterceptorTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override { useAppResources(); }

    // A new launch whose resources hold the statistics configuration with these entries (no file without any).
    void relaunchWithConfiguration(const std::optional<platform::ValueArray>& entries) {
        // No value and an empty array differ: the first writes no file at all, the second a file
        // with an empty list.
        if (entries) {
            platform::Value configuration;
            configuration.set("trackedEvents", platform::Value(*entries));
            auto xml = platform::plist::writeXML(configuration);
            // A failed ASSERT leaves this helper alone, not the test that called it, and needs a
            // function returning void.
            ASSERT_TRUE(xml);
            ASSERT_TRUE(platform::files::writeAtomically(resources.path() + "/StatisticAnalysis.plist", *xml));
        }
        // The bundle must point at the temporary folder when the launch begins, or the launch
        // would see the shipped configuration instead. Afterwards useAppResources turns it back to
        // the source resources and sets up the skin again.
        platform::Bundle::setMainBundlePath(resources.path());
        platform::LaunchScope::begin();
        useAppResources();
    }
    static platform::Value entry(const std::string& className, const std::string& selector, const std::string& label) {
        platform::Value e;
        e.set("class", platform::Value(className));
        e.set("selector", platform::Value(selector));
        e.set("label", platform::Value(label));
        return e;
    }
    static std::vector<Analytics::Record> pageViews() { return Analytics::shared()->pageViews(); }
    // The empty last two fields take part in the comparison, so a page record carrying anything
    // extra fails.
    static Analytics::Record begin(const std::string& page) {
        return {"TalkingData", Analytics::Kind::PageBegin, page, std::nullopt, {}};
    }
    static Analytics::Record end(const std::string& page) {
        return {"TalkingData", Analytics::Kind::PageEnd, page, std::nullopt, {}};
    }

    // GoogleTest builds a new fixture for each test, so a configuration written here is not
    // carried into the next one.
    testsupport::TempFolder resources;
};

} // namespace

TEST_F(ScreenInterceptorTest, APushReportsTheCoveredScreensEndAndTheNewOnesBeginAndCancelsTheCoveredRequests) {
    // Without the configuration file page views and cancelling work all the same.
    relaunchWithConfiguration(std::nullopt);
    startStations({testsupport::serving({202}, "行情")});
    auto covered = NewsScreen::create();
    auto nav = show(covered);
    EXPECT_EQ(pageViews(), (std::vector{begin("UINavigationController"), begin("NUV_NewsViewController")}));

    NUV_BaseDataControl::sendGGTTrdsesReq(33, covered.get());
    // Without a request pending at this point, the empty list after the push would prove nothing.
    ASSERT_EQ(NUV_ConnectionManager::connection()->connectionArray().size(), 1u);
    Analytics::shared()->clear();
    nav->pushViewController(MarketScreen::create(), false);
    EXPECT_EQ(pageViews(), (std::vector{end("NUV_NewsViewController"), begin("NUV_MarketViewController")}));
    EXPECT_TRUE(NUV_ConnectionManager::connection()->connectionArray().empty());
    // Gives a late reply its chance to arrive: cancelling must be silent, with neither a finish
    // nor a failure reaching the covered screen.
    advanceAndWaitForReplies(1);
    EXPECT_TRUE(covered->rec.finished.empty());
    EXPECT_TRUE(covered->rec.failures.empty());

    // Back again: the pushed screen ends, the uncovered one begins.
    Analytics::shared()->clear();
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(pageViews(), (std::vector{end("NUV_MarketViewController"), begin("NUV_NewsViewController")}));
}

TEST_F(ScreenInterceptorTest, TheLaunchControllersPendingRequestIsNotCancelled) {
    startStations({testsupport::serving({202}, "行情")});
    auto launch = LaunchScreen::create();
    auto nav = show(launch);
    NUV_BaseDataControl::sendGGTTrdsesReq(33, launch.get());
    nav->pushViewController(Screen::create(), false);
    // The records were not cleared after show, so just the last one is compared.
    EXPECT_EQ(pageViews().back(), begin("Screen"));
    EXPECT_EQ(NUV_ConnectionManager::connection()->connectionArray().size(), 1u);
    // Staying in the list is not enough; the reply must also reach the covered launch controller.
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(launch->rec.finished.size(), 1u);
}

TEST_F(ScreenInterceptorTest, ContainersReportPageViewsUnderTheirOwnNames) {
    auto tabs = ui::TabBarController::create();
    tabs->setViewControllers({ui::NavigationController::create(Screen::create()), TavScreen::create()});
    window = ui::Window::create();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // The containers come before their content, and the second tab's TavScreen is absent because
    // it has not been shown yet.
    EXPECT_EQ(pageViews(),
              (std::vector{begin("UITabBarController"), begin("UINavigationController"), begin("Screen")}));
    Analytics::shared()->clear();
    tabs->setSelectedIndex(1);
    // Switching tabs reports the new page's begin before the old ends, the reverse of a push, and
    // the container ends before its child.
    EXPECT_EQ(pageViews(), (std::vector{begin("TavScreen"), end("UINavigationController"), end("Screen")}));
}

TEST_F(ScreenInterceptorTest, AConfiguredHookPointReportsItsLabelEachTimeItsMethodRuns) {
    // One entry matches; the other two fail on one half each, an unknown class and an undeclared
    // method, and must be passed over without disturbing the first.
    relaunchWithConfiguration(platform::ValueArray{
        entry("HookedObject", "shareWithType:", "share01"),
        entry("NoSuchClass", "shareWithType:", "none01"),
        entry("HookedObject", "noSuchMethod:", "none02"),
    });
    auto hooks = platform::MethodHooks::shared();
    EXPECT_EQ(hooks->blockCount("HookedObject", "shareWithType:"), 1u);
    EXPECT_EQ(hooks->blockCount("NoSuchClass", "shareWithType:"), 0u);
    EXPECT_EQ(hooks->blockCount("HookedObject", "noSuchMethod:"), 0u);

    auto hooked = HookedObject::create();
    hooked->share();
    hooked->share();
    // Two runs show that the hook adds to the method and does not replace its body.
    EXPECT_EQ(hooked->runs, 2);
    const Analytics::Record event{"TalkingData", Analytics::Kind::Event, "share01", std::nullopt, {}};
    EXPECT_EQ(Analytics::shared()->events(), (std::vector{event, event}));
}

TEST_F(ScreenInterceptorTest, TheShippedConfigurationHooksMethodsThatCarryAHookPoint) {
    // SetUp left the bundle at the source resources, so this launch installs hooks from the same
    // file that is read below.
    platform::LaunchScope::begin();
    auto configuration = platform::plist::readFile(testsupport::sourcePath("/resources/StatisticAnalysis.plist"));
    ASSERT_TRUE(configuration);
    const auto* entries = (*configuration)["trackedEvents"].arrayPtr();
    ASSERT_TRUE(entries);
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(entries->empty());
    for (const auto& e : *entries) {
        SCOPED_TRACE(e["class"].asString() + " " + e["selector"].asString());
        EXPECT_TRUE(platform::MethodHooks::hasHookPoint(e["class"].asString(), e["selector"].asString()));
        // Exactly one block: zero means the entry was not installed, and two would report one call
        // twice.
        EXPECT_EQ(platform::MethodHooks::shared()->blockCount(e["class"].asString(), e["selector"].asString()), 1u);
    }
}
