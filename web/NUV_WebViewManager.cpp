#include "web/NUV_WebViewManager.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/WebView.h"

std::shared_ptr<NUV_WebViewManager> NUV_WebViewManager::getInstance() {
    return platform::LaunchScope::shared<NUV_WebViewManager>();
}

void NUV_WebViewManager::handleMemoryLeakWithWebView(platform::ui::WebView& webView) {
    APP_ASSERT_MAIN_THREAD();
    webView.stopLoading();
    webView.setDelegate({});
}

void NUV_WebViewManager::destoryWebView(platform::ui::WebView& webView) {
    APP_ASSERT_MAIN_THREAD();
    webView.removeFromSuperview();
}

void NUV_WebViewManager::handleMemoryLeak() {
    APP_ASSERT_MAIN_THREAD();
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kCacheModelKey, platform::Value(int64_t(0)));
    defaults.set(kDiskImageCacheKey, platform::Value(false));
    defaults.set(kOfflineCacheKey, platform::Value(false));
    defaults.synchronize();
}
