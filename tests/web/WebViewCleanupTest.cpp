// Taking a web view down: the category's cleanForDealloc and the web-view manager, on a page of the station.
#include "web/NUV_WebViewManager.h"
#include "web/UIWebView+clean.h"

#include "platform/core/UserDefaults.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;

namespace {

// Counts finished loads, so a test can tell whether the old delegate was still called after the
// clean-up.
struct Recorder : ui::WebViewDelegate {
    int finished = 0;
    void webViewDidFinishLoad(ui::WebView&) override { ++finished; }
};

class WebViewCleanupTest : public testsupport::StationFixture {
protected:
    // The station must be up before loading() runs, because that takes the page's address from
    // at(0).
    void SetUp() override { startStations({testsupport::serving({201, 202, 203, 204, 208})}); }
    // A web view in a superview, its delegate set, loading the station's page.
    std::shared_ptr<ui::WebView> loading() {
        auto web = ui::WebView::create(platform::Rect{0, 0, 375, 600});
        holder->addSubview(web);
        web->setDelegate(recorder);
        web->loadRequest(platform::URLRequest(at(0).baseURL() + "h5/plain.html"));
        return web;
    }
    // The fixture holds the superview and the delegate for the whole test, so a null superview()
    // or delegate() cannot come from an owner that has expired.
    std::shared_ptr<ui::View> holder = ui::View::create(platform::Rect{0, 0, 375, 600});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

TEST_F(WebViewCleanupTest, CleanForDeallocEmptiesStopsForgetsAndRemovesTheView) {
    auto web = loading();
    // Called with no run-loop turn after loadRequest, so the clean-up meets a load that has only
    // just been asked for.
    clean::cleanForDealloc(*web);
    EXPECT_FALSE(web->superview());
    EXPECT_FALSE(web->delegate());
    // What was loading ends without telling the old delegate; the page is empty.
    platform::RunLoop::main().runUntil([&] { return !web->loading(); }, ui::drive::kEngineWait);
    // The wait's own result is dropped, so a load that outlasts it is reported by this check.
    EXPECT_FALSE(web->loading());
    EXPECT_EQ(recorder->finished, 0);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body ? document.body.innerHTML : ''"), "");
}

TEST_F(WebViewCleanupTest, TheManagerStopsAndForgetsThenRemovesAndSwitchesTheCachesOff) {
    auto manager = NUV_WebViewManager::getInstance();
    EXPECT_EQ(manager, NUV_WebViewManager::getInstance());
    auto web = loading();
    // Taking down goes in two steps: this one stops the load and clears the delegate but leaves
    // the view in its holder, and destoryWebView then removes it.
    manager->handleMemoryLeakWithWebView(*web);
    EXPECT_FALSE(web->delegate());
    EXPECT_FALSE(web->loading());
    EXPECT_TRUE(web->superview());
    manager->destoryWebView(*web);
    EXPECT_FALSE(web->superview());

    manager->handleMemoryLeak();
    auto& defaults = platform::UserDefaults::standard();
    // Comparing with a filled optional tells a stored 0 or false from a key that was never
    // written.
    EXPECT_EQ(defaults.object(NUV_WebViewManager::kCacheModelKey), std::optional(platform::Value(int64_t(0))));
    EXPECT_EQ(defaults.object(NUV_WebViewManager::kDiskImageCacheKey), std::optional(platform::Value(false)));
    EXPECT_EQ(defaults.object(NUV_WebViewManager::kOfflineCacheKey), std::optional(platform::Value(false)));
}
