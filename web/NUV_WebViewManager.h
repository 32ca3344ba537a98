#pragma once

#include "platform/core/Object.h"

#include <memory>

namespace platform::ui {
class WebView;
}

// The one object the web screens use to take a web view down and to switch the web caches off. Main thread only.
class NUV_WebViewManager : public platform::Object {
    APP_OBJECT(NUV_WebViewManager, platform::Object)

public:
    static constexpr const char* kCacheModelKey = "WebKitCacheModelPreferenceKey";
    static constexpr const char* kDiskImageCacheKey = "WebKitDiskImageCacheEnabled";
    static constexpr const char* kOfflineCacheKey = "WebKitOfflineWebApplicationCacheEnabled";

    static std::shared_ptr<NUV_WebViewManager> getInstance();

    // Stops the view's loading and forgets its delegate.
    void handleMemoryLeakWithWebView(platform::ui::WebView& webView);
    // Takes the view out of its superview.
    void destoryWebView(platform::ui::WebView& webView);
    // Writes the three cache settings off and saves the defaults.
    void handleMemoryLeak();

protected:
    NUV_WebViewManager() = default;
};
