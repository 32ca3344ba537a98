#pragma once

namespace platform {
struct Error;
struct URLRequest;
} // namespace platform

namespace platform::ui {

class WebView;

// How a navigation started (the engine's and the phone toolkit's numbering).
enum class WebViewNavigationType {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

// What a web view tells its delegate; every method is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked before every navigation of the page and its frames, whatever started it; false: nothing loads
    // and the current page stays. The request carries the absolute URL and the main document shown now; the view's
    // frameDocumentURLs() tells which other documents the page holds (the engine does not say which frame asked).
    virtual bool webViewShouldStartLoadWithRequest(WebView& /*webView*/, const URLRequest& /*request*/,
                                                   WebViewNavigationType /*navigationType*/) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& /*webView*/) {}
    virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
    virtual void webViewDidFailLoadWithError(WebView& /*webView*/, const Error& /*error*/) {}
};

} // namespace platform::ui
