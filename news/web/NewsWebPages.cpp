#include "news/web/NewsWebPages.h"

#include "news/web/NUV_NewsDetailWebViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/SafePath.h"
#include "platform/network/FileURL.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "quotes/NUV_createListViewController.h"

namespace NewsWebPages {

namespace {
constexpr double kLocalPageTimeout = 60;
}

std::optional<std::string> bundlePagePath(const std::string& relativePath) {
    auto joined = platform::safeJoinPath(platform::Bundle::main()->bundlePath(), relativePath);
    if (!joined.ok()) return std::nullopt;
    return joined.value();
}

void loadBundlePage(platform::ui::WebView& webView, const std::string& relativePath) {
    auto path = bundlePagePath(relativePath);
    if (!path) return;
    platform::URLRequest request(platform::fileURLString(*path), kLocalPageTimeout);
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    webView.loadRequest(request);
}

void switchWebView(NUV_BaseWebViewController& screen, const std::vector<std::string>& parameters) {
    if (parameters.empty()) return;
    // The name comes from the page: it must stay inside the news folder.
    const std::string folder = bundlePagePath(kNewsPageFolder).value_or("");
    if (folder.empty() || !platform::safeJoinPath(folder, parameters[0]).ok()) return;
    const bool showRefresh = parameters.size() > 1 && parameters[1] == "0";
    auto detail = NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(
        kNewsPageFolder + parameters[0], showRefresh, true);
    if (auto navigation = screen.navigationController()) navigation->pushViewController(detail, true);
}

} // namespace NewsWebPages
