#include "new_shares/NewShareRulePage.h"

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/SafePath.h"
#include "platform/core/Text.h"
#include "platform/network/FileURL.h"
#include "platform/network/URL.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <algorithm>

namespace {

constexpr double kLocalPageTimeout = 60;
// The tab bar is hidden on these screens: the page takes its height.
constexpr double kTabBarHeight = 49;
constexpr const char* kTradePagesFolder = "trade/views";

} // namespace

void NewShareRulePage::viewDidLoad() {
    NUV_BaseWebViewController::viewDidLoad();
    if (baseWebView_) {
        auto frame = baseWebView_->frame();
        frame.size.height += kTabBarHeight;
        baseWebView_->setFrame(frame);
    }
    view()->setBackgroundColor(platform::Color::whiteColor());
}

std::optional<std::string> NewShareRulePage::bundleFilePath(const std::string& relativePath) {
    auto joined = platform::safeJoinPath(platform::Bundle::main()->bundlePath(), relativePath);
    if (!joined.ok()) return std::nullopt;
    return joined.value();
}

void NewShareRulePage::loadDocumentHtmlFile(const std::string& relativePath) {
    if (!baseWebView_) return;
    auto path = bundleFilePath(relativePath);
    if (!path || !platform::files::exists(*path)) {
        baseWebView_->loadHTMLString("", std::nullopt);
        return;
    }
    platform::URLRequest request(platform::fileURLString(*path), kLocalPageTimeout);
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    baseWebView_->loadRequest(request);
}

void NewShareRulePage::webViewDidFinishLoad(platform::ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    webView.scrollView()->setScrollEnabled(true);
}

bool NewShareRulePage::webViewShouldStartLoadWithRequest(platform::ui::WebView& webView,
                                                         const platform::URLRequest& request,
                                                         platform::ui::WebViewNavigationType navigationType) {
    // The shipped trade pages speak to the app as the package in use does, whichever copy that is.
    auto command = nativeCommandFromURL(request.url);
    auto folder = bundleFilePath(kTradePagesFolder);
    auto shipped = [&](const std::string& documentURL) {
        auto document = platform::URL::parse(documentURL);
        if (!folder || !document || document->scheme() != "file") return false;
        auto path = platform::text::percentDecode(document->path());
        return path && path->rfind(*folder + "/", 0) == 0 && path->find("/../") == std::string::npos;
    };
    // The engine does not say which frame sent a command: every document the page holds must be a shipped one.
    const auto& frames = webView.frameDocumentURLs();
    if (command && shipped(request.mainDocumentURL.value_or("")) && !webView.frameDocumentsOverflowed() &&
        std::all_of(frames.begin(), frames.end(), shipped)) {
        JSCallNativeMethod(command->name, command->parameters);
        return false;
    }
    return NUV_BaseWebViewController::webViewShouldStartLoadWithRequest(webView, request, navigationType);
}
