/*
 * Exercises the message channel between the app and a page in a web view, in both directions. Each
 * test gets a fresh view whose bridge is bound to one page address and passes ordinary delegate
 * calls on to a recording delegate. A test loads the same page text under a chosen address, runs
 * script in it, then spins the main run loop until the expected message arrives. Outcomes are read
 * from the values the echo handler collected, from the page's own variables and from the
 * delegate's record.
 */
#include "platform/ui/WebViewBridge.h"
#include "platform/core/RunLoop.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

// Pages beside the bridge's page half, so that they load it as the shipped pages do.
const std::string kPageFolder = std::string("file://") + testsupport::sourcePath("") + "/resources/HTMLTemplate/";
const std::string kBoundPage = kPageFolder + "bridge-page.html";
const std::string kOtherPage = kPageFolder + "other-page.html";
const std::string kPageHTML = "<html><head><script src=\"bridge.js\"></script></head><body>"
                              "<a id=\"away\" href=\"elsewhere.html\">away</a></body></html>";

struct Forwarded : WebViewDelegate {
    std::vector<std::string> events;
    std::vector<std::string> asked;
    bool webViewShouldStartLoadWithRequest(WebView&, const URLRequest& request, WebViewNavigationType) override {
        // Recorded before the decision, so a refused address is listed as well.
        asked.push_back(request.url);
        return request.url.find("elsewhere") == std::string::npos;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(WebView&, const Error&) override { events.push_back("fail"); }
};

class WebViewBridges : public ::testing::Test {
protected:
    void SetUp() override {
        view = WebView::create(Rect{0, 0, 375, 600});
        forwarded = std::make_shared<Forwarded>();
        bridge = WebViewBridge::bridgeForWebView(view, forwarded, kBoundPage);
        bridge->registerHandler("echo", [this](const Value& data, const WebViewBridge::Reply& reply) {
            received.push_back(data);
            reply(Value::dictionary({{"echoed", data}}));
        });
    }
    bool loadPage(const std::string& url) {
        view->loadHTMLString(kPageHTML, url);
        // A load can also end in failure, so the last event decides; events pile up over the loads
        // of one test.
        return drive::waitForLoadEnd(*view) && !forwarded->events.empty() && forwarded->events.back() == "finish";
    }
    std::string eval(const std::string& script) { return view->stringByEvaluatingJavaScriptFromString(script); }
    // Given a condition that never holds, this runs the loop for the whole time, which is how the
    // tests show that nothing arrives.
    static bool until(const std::function<bool()>& done, double seconds = testsupport::kRealTimeWait) {
        return RunLoop::main().runUntil(done, seconds);
    }

    std::shared_ptr<WebView> view;
    std::shared_ptr<Forwarded> forwarded;
    std::shared_ptr<WebViewBridge> bridge;
    std::vector<Value> received;
};

TEST_F(WebViewBridges, PageMessagesReachHandlersAndRepliesReachThePage) {
    ASSERT_TRUE(loadPage(kBoundPage));
    // Only the first call passes a reply function, hence one reply for two received messages. Its
    // text reaches the page as a'b"c</script>, so quotes and a closing tag must survive the trip
    // both ways.
    eval("window.replies = [];"
         "NUVBridge.callHandler('echo', {index: 2, text: \"a'b\\\"c</script>\"}, function (r) { replies.push(r); });"
         "NUVBridge.callHandler('echo', '1');"
         "NUVBridge.callHandler('missing', 'x');");
    ASSERT_TRUE(until([&] { return eval("replies.length") == "1"; }));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0]["index"].asInteger(), 2);
    EXPECT_EQ(received[0]["text"].asString(), "a'b\"c</script>");
    EXPECT_EQ(received[1].asString(), "1");
    EXPECT_EQ(eval("replies[0].echoed.text"), "a'b\"c</script>");
    // The call to the missing handler is not counted.
    EXPECT_EQ(bridge->deliveredMessageCount(), 2u);
    // The bridge's own signals never reach the app's delegate; its other calls do.
    EXPECT_EQ(forwarded->events, (std::vector<std::string>{"start", "finish"}));
    for (const auto& url : forwarded->asked) EXPECT_EQ(url.find("nuvbridge:"), std::string::npos) << url;
}

TEST_F(WebViewBridges, AppCallsPageHandlersWithDataAndHearsTheirReplies) {
    ASSERT_TRUE(loadPage(kBoundPage));
    eval("NUVBridge.registerHandler('imageDownLoadComplete', function (data, reply) {"
         "  window.got = data; reply('done:' + data); });");
    std::vector<Value> answers;
    bridge->callHandler("imageDownLoadComplete", Value("replaceimage'x,\\y"),
                        [&](const Value& answer) { answers.push_back(answer); });
    // Read without spinning the loop first: the page's handler has run by now, whereas its reply
    // is waited for below.
    EXPECT_EQ(eval("window.got"), "replaceimage'x,\\y");
    ASSERT_TRUE(until([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].asString(), "done:replaceimage'x,\\y");
    // A call without a reply, and one to a handler the page does not have, send nothing back.
    bridge->callHandler("imageDownLoadComplete", Value("second"));
    bridge->callHandler("unknown", Value("x"));
    EXPECT_EQ(eval("window.got"), "second");
    until([] { return false; }, 0.3);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(WebViewBridges, OnlyTheBoundPageReachesTheHandlers) {
    // This page loads bridge.js too, so the call below does run in the page; only the address
    // keeps it from the handler.
    ASSERT_TRUE(loadPage(kOtherPage));
    eval("NUVBridge.callHandler('echo', 'from another page')");
    until([] { return false; }, 0.5);
    EXPECT_TRUE(received.empty());
    // The same page at the bound address is heard.
    ASSERT_TRUE(loadPage(kBoundPage));
    eval("NUVBridge.callHandler('echo', 'bound')");
    ASSERT_TRUE(until([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0].asString(), "bound");
    // A navigation the app's delegate refuses stays refused through the bridge.
    eval("document.getElementById('away').click()");
    ASSERT_TRUE(until(
        [&] { return !forwarded->asked.empty() && forwarded->asked.back().find("elsewhere") != std::string::npos; }));
    // Had the click replaced the page, this call would not bring the count from 1 to 2.
    eval("NUVBridge.callHandler('echo', 'still bound')");
    ASSERT_TRUE(until([&] { return received.size() == 2; }));
}

TEST_F(WebViewBridges, ReleasedBridgeLeavesTheViewWithoutDelegate) {
    ASSERT_TRUE(loadPage(kBoundPage));
    bridge.reset();
    // The fixture still holds the forwarded delegate, yet the view does not fall back to it.
    EXPECT_EQ(view->delegate(), nullptr);
    eval("NUVBridge.callHandler('echo', 'after')");
    until([] { return false; }, 0.3);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(eval("document.readyState"), "complete");
}

} // namespace
