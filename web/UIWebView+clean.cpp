#include "web/UIWebView+clean.h"

#include "platform/ui/WebView.h"

namespace clean {

void cleanForDealloc(platform::ui::WebView& webView) {
    webView.loadHTMLString("", std::nullopt);
    webView.stopLoading();
    webView.setDelegate({});
    webView.removeFromSuperview();
}

} // namespace clean
