#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/ui/WebViewDelegate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {

// Named messages between a page and the app, carrying JSON data, each with an optional reply. The page half is
// the app's own script shipped with its pages (window.NUVBridge: callHandler, registerHandler); it queues its
// messages and signals them by loading kQueueURL in a hidden frame, and the bridge fetches the queue by script.
//
// The bridge stands between the web view and the app's delegate: it becomes the view's delegate and forwards every
// call to the delegate it was bound with, except its own signals. It takes messages only while the main frame
// shows the page it was bound for, so a page the user or a script navigates to can never reach the handlers.
// The owner keeps it and releases it before the view; it holds the view weakly.
class WebViewBridge : public Object, public WebViewDelegate {
    APP_OBJECT(WebViewBridge, Object, "WebViewJavascriptBridge")

public:
    static constexpr const char* kQueueURL = "nuvbridge://queue";

    using Reply = std::function<void(const Value& data)>;
    using Handler = std::function<void(const Value& data, const Reply& reply)>;

    // Makes the bridge the view's delegate, forwarding to `delegate`; messages only from the page at `pageURL`.
    static std::shared_ptr<WebViewBridge> bridgeForWebView(const std::shared_ptr<WebView>& webView,
                                                           const std::weak_ptr<WebViewDelegate>& delegate,
                                                           const std::string& pageURL);

    const std::string& pageURL() const { return pageURL_; }
    void setPageURL(const std::string& url) { pageURL_ = url; }

    // A later handler of the same name replaces the earlier.
    void registerHandler(const std::string& name, Handler handler);
    // Calls the page's handler of that name; the page's reply, when it sends one, reaches `reply`.
    void callHandler(const std::string& name, const Value& data, Reply reply = {});

    // Messages handed to the app's handlers so far, refused ones not counted.
    uint64_t deliveredMessageCount() const { return delivered_; }

    bool webViewShouldStartLoadWithRequest(WebView& webView, const URLRequest& request,
                                           WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(WebView& webView) override;
    void webViewDidFinishLoad(WebView& webView) override;
    void webViewDidFailLoadWithError(WebView& webView, const Error& error) override;

private:
    bool showsBoundPage(const WebView& webView, const URLRequest& request) const;
    void flushQueue(WebView& webView);
    void dispatch(const Value& message);
    void send(const Value& message);

    std::weak_ptr<WebView> webView_;
    std::weak_ptr<WebViewDelegate> delegate_;
    std::string pageURL_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Reply> replies_;
    uint64_t nextCallbackId_ = 1;
    uint64_t delivered_ = 0;
};

} // namespace platform::ui
