#include "web/NUV_WebViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "skin/UQ_SkinSupport.h"
#include "support/OwnWebProcess.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Remote pages that fail, never end or never stop, and pages that flood the bridge.
class WebFailures : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        root = NUV_WebViewController::create();
        root->fileName = "trade/views/ptjy/login/login.html";
        show(root);
    }
    std::shared_ptr<NUV_WebViewController> push(const std::string& path) {
        auto screen = NUV_WebViewController::create();
        screen->urlPath = at(0).baseURL() + path;
        screen->bShowRefreshItem = true;
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        return screen;
    }
    static bool ended(const std::shared_ptr<NUV_WebViewController>& screen) {
        return RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() > 0; },
                                        testsupport::kRealTimeWait);
    }
    static bool spinning(const NUV_WebViewController& screen) {
        if (!screen.navRightItemRefreshButt) return false;
        auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(
            screen.navRightItemRefreshButt->viewWithTag(NUV_BaseViewController::kRefreshSpinnerTag));
        return spinner && !spinner->hidden() && spinner->isAnimating();
    }

    std::shared_ptr<NUV_WebViewController> root;
};

} // namespace

// A connection dropped before any answer keeps the engine trying until the request's time-out (60 s, real time), so
// the dropped connection here is one that ends in the middle of the page, which the engine reports at once.
TEST_F(WebFailures, AServerErrorOrADroppedConnectionOnlyEndsTheIndicator) {
    struct Case {
        const char* name;
        station::Fault fault;
    };
    const Case cases[] = {{"500", station::Fault::statusCode(500, "<title>错误</title>")},
                          {"dropped", station::Fault::dropMidBody()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(0).clearFaults();
        at(0).setFault("/h5/bridge.html", c.fault);
        auto screen = push("h5/bridge.html");
        ASSERT_TRUE(ended(screen));
        RunLoop::main().runOnce();
        EXPECT_FALSE(spinning(*screen));
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_EQ(navigation->topViewController(), screen);
        navigation->popViewControllerAnimated(false);
        RunLoop::main().runOnce();
    }
}

TEST_F(WebFailures, APageThatNeverEndsOrLoopsForEverStillGoesBackAndCloses) {
    auto never = push("h5/never.html");
    RunLoop::main().runUntil([] { return false; }, 1); // the page is under way and stays so
    EXPECT_EQ(never->webView()->endedLoadCount(), 0u);
    never->navItemClickBack(nullptr);
    EXPECT_EQ(navigation->topViewController(), root);

    // The app's own bound on a page's answer: a page that loops for ever is the subject, in a process of its own.
    ui::WebView::setScriptEvaluationTimeoutForTesting(std::nullopt);
    testsupport::OwnWebProcess own;
    auto looping = push("h5/loop.html");
    ASSERT_TRUE(ended(looping));
    EXPECT_EQ(looping->webView()->stringByEvaluatingJavaScriptFromString("1 + 1"), ""); // the page answers no more
    looping->closeBntAction(*ui::Button::buttonWithType(ui::ButtonType::Custom));
    EXPECT_EQ(navigation->topViewController(), root);
    at(0).releaseStalls();
}

TEST_F(WebFailures, FloodsOfCommandsLongCommandsAndLongTitlesAreHandled) {
    auto screen = push("h5/bridge.html");
    ASSERT_TRUE(ended(screen));
    auto eval = [&](const std::string& script) {
        return screen->webView()->stringByEvaluatingJavaScriptFromString(script);
    };

    eval("for (var i = 0; i < 1000; ++i) send('setNativeTitle:t' + i)");
    eval("setTimeout(function () { send('setNativeTitle:done') }, 0)");
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return screen->titleLabView()->text() == "done"; }, testsupport::kRealTimeWait));

    eval("send('log' + ':x'.repeat(10000))");
    eval("setTimeout(function () { send('setNativeTitle:' + 'y'.repeat(100000)) }, 0)");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->titleLabView()->text().size() == 100000; },
                                         testsupport::kRealTimeWait));
    EXPECT_EQ(eval("document.title"), "桥接页"); // the page stays and answers
}
