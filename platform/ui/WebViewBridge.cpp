/*
 * Passes JSON messages between native code and a web page, standing as the web view's delegate in
 * front of another delegate. Native messages are sent by evaluating a script in the page. The
 * page's messages wait in its own queue until it navigates to kQueueURL; the bridge refuses that
 * navigation and fetches the queue instead. Callback ids tie each answer to its call in both
 * directions. Other navigations and load events go on to the wrapped delegate.
 */
#include "platform/ui/WebViewBridge.h"

#include "platform/core/Json.h"
#include "platform/core/MainThread.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/WebView.h"

namespace platform::ui {

// The web view holds its delegate weakly, so the caller must keep the returned bridge alive. With
// an empty pageURL no queue is ever fetched.
std::shared_ptr<WebViewBridge> WebViewBridge::bridgeForWebView(const std::shared_ptr<WebView>& webView,
                                                               const std::weak_ptr<WebViewDelegate>& delegate,
                                                               const std::string& pageURL) {
    auto bridge = create();
    bridge->webView_ = webView;
    bridge->delegate_ = delegate;
    bridge->pageURL_ = pageURL;
    if (webView) webView->setDelegate(bridge);
    return bridge;
}

void WebViewBridge::registerHandler(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void WebViewBridge::callHandler(const std::string& name, const Value& data, Reply reply) {
    auto message = Value::dictionary({{"handlerName", Value(name)}, {"data", data}});
    // Only a call that wants an answer gets an id; a counter at 7 gives "native_7", which the page
    // returns as responseId.
    if (reply) {
        auto id = "native_" + std::to_string(nextCallbackId_++);
        replies_[id] = std::move(reply);
        message.set("callbackId", Value(id));
    }
    send(message);
}

void WebViewBridge::send(const Value& message) {
    auto view = webView_.lock();
    if (!view) return;
    auto text = json::write(message);
    if (!text.ok()) return;
    // The message goes in as a string literal and is parsed by the page, so no value of it can become script.
    view->stringByEvaluatingJavaScriptFromString("window.NUVBridge && NUVBridge._handleMessageFromNative(" +
                                                 scriptLiteral(text.value()) + ")");
}

// Both the document shown and the view's current request must equal the bound URL exactly,
// fragment included. While a load of another page is under way the request differs, and the queue
// is left alone.
bool WebViewBridge::showsBoundPage(const WebView& webView, const URLRequest& request) const {
    return !pageURL_.empty() && request.mainDocumentURL == pageURL_ && webView.request() &&
           webView.request()->url == pageURL_;
}

bool WebViewBridge::webViewShouldStartLoadWithRequest(WebView& webView, const URLRequest& request,
                                                      WebViewNavigationType navigationType) {
    APP_ASSERT_MAIN_THREAD();
    if (request.url == kQueueURL) {
        if (showsBoundPage(webView, request)) flushQueue(webView);
        // The queue URL is only a signal, so it is refused whether or not the queue was fetched,
        // and the wrapped delegate is not asked.
        return false;
    }
    auto delegate = delegate_.lock();
    return delegate ? delegate->webViewShouldStartLoadWithRequest(webView, request, navigationType) : true;
}

void WebViewBridge::flushQueue(WebView& webView) {
    auto parsed = json::parse(webView.stringByEvaluatingJavaScriptFromString("NUVBridge._fetchQueue()"));
    // An evaluation without an answer gives no array, and nothing is dispatched.
    if (!parsed.ok() || !parsed.value().isArray()) return;
    auto weak = std::weak_ptr<WebViewBridge>(sharedAs<WebViewBridge>());
    for (size_t i = 0; i < parsed.value().size(); ++i) {
        // A handler may release the bridge (its screen closing): the rest of the queue goes with it.
        auto self = weak.lock();
        if (!self) return;
        self->dispatch(parsed.value()[i]);
    }
}

void WebViewBridge::dispatch(const Value& message) {
    if (!message.isDictionary()) return;
    // Answers are told apart by their responseId and looked up in replies_, never among the
    // handlers.
    if (auto responseId = message["responseId"].asString(); !responseId.empty()) {
        auto found = replies_.find(responseId);
        if (found == replies_.end()) return;
        // Taken out of the map before the call, so the reply may itself use callHandler, and a
        // second answer with the same id finds nothing.
        auto reply = std::move(found->second);
        replies_.erase(found);
        ++delivered_;
        reply(message["responseData"]);
        return;
    }
    auto found = handlers_.find(message["handlerName"].asString());
    if (found == handlers_.end()) return;
    // A message without a callbackId gets a reply that does nothing, so handlers can call it
    // without checking.
    Reply reply = [](const Value&) {};
    if (auto callbackId = message["callbackId"].asString(); !callbackId.empty()) {
        // Weak, since a handler may keep the reply longer than the bridge lives; the answer is
        // then dropped.
        reply = [weak = std::weak_ptr<WebViewBridge>(sharedAs<WebViewBridge>()), callbackId](const Value& data) {
            if (auto self = weak.lock())
                self->send(Value::dictionary({{"responseId", Value(callbackId)}, {"responseData", data}}));
        };
    }
    ++delivered_;
    // Called through a copy, because the handler may replace its own registration while it runs.
    auto handler = found->second;
    handler(message["data"], reply);
}

void WebViewBridge::webViewDidStartLoad(WebView& webView) {
    if (auto delegate = delegate_.lock()) delegate->webViewDidStartLoad(webView);
}

void WebViewBridge::webViewDidFinishLoad(WebView& webView) {
    if (auto delegate = delegate_.lock()) delegate->webViewDidFinishLoad(webView);
}

void WebViewBridge::webViewDidFailLoadWithError(WebView& webView, const Error& error) {
    if (auto delegate = delegate_.lock()) delegate->webViewDidFailLoadWithError(webView, error);
}

} // namespace platform::ui
