#include "f10/F10Page.h"

#include "f10/NUV_FSNewsStockInfo.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/SafePath.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/FileURL.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"

namespace f10_page {

std::optional<std::string> pagePath(const std::string& page) {
    if (page.empty() || page.front() == '/' || page.find(':') != std::string::npos) return std::nullopt;
    const std::string folder = kPageFolder;
    // The same rules as the file system's join: "..", absolute and empty steps.
    if (!platform::safeJoinPath(folder, page).ok()) return std::nullopt;
    return folder + page;
}

bool loadPage(platform::ui::WebView& webView, const std::string& path) {
    auto file = platform::safeJoinPath(platform::Bundle::main()->bundlePath(), path);
    if (!file.ok()) return false;
    platform::URLRequest request(platform::fileURLString(file.value()), kLoadTimeout);
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    webView.loadRequest(request);
    return true;
}

double fittedHeight(platform::ui::WebView& webView) {
    const std::string answer = webView.stringByEvaluatingJavaScriptFromString(
        "Math.ceil(document.documentElement.getBoundingClientRect().height)");
    return double(platform::text::integerValue(answer));
}

std::string themeScript(bool windowPrefix) {
    return std::string(windowPrefix ? "window." : "") + "setF10Theme(" + (NUV_Skin::skinType() != 0 ? "0" : "1") + ")";
}

std::string serviceInfoScript(const NUV_FSNewsStockInfo* stockInfo, int64_t mainFun, bool windowPrefix) {
    const auto url = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(mainFun);
    const platform::Value info = platform::Value::dictionary({
        {"url", url.value_or("")},
        {"code", stockInfo ? stockInfo->stockCode : ""},
        {"name", stockInfo ? stockInfo->stockName : ""},
        {"market", stockInfo ? stockInfo->marketCode : ""},
    });
    auto text = platform::json::write(info, true);
    return std::string(windowPrefix ? "window." : "") + "setServiceInfo(" + (text.ok() ? text.value() : "{}") + ")";
}

void writeWebKitDefaults() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("WebKitCacheModelPreferenceKey", platform::Value(0));
    defaults.set("WebKitDiskImageCacheEnabled", platform::Value(false));
    defaults.set("WebKitOfflineWebApplicationCacheEnabled", platform::Value(false));
    defaults.synchronize();
}

} // namespace f10_page
