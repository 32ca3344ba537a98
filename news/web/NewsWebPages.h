#pragma once

#include <optional>
#include <string>
#include <vector>

class NUV_BaseWebViewController;
namespace platform::ui {
class WebView;
}

// What the H5 news screens share: their pages ship in the app bundle under "web/view/news/" and are always taken
// from there, never from the downloaded trade package, and a news page opens another with "switchWebView".
namespace NewsWebPages {

inline constexpr const char* kNewsPageFolder = "web/view/news/";
inline constexpr const char* kSwitchWebViewCommand = "switchWebView";

// The bundle file of a page path relative to the bundle; nothing for a path that leaves the bundle.
std::optional<std::string> bundlePagePath(const std::string& relativePath);
// Loads a bundle page into the web view, ignoring the local cache; a refused path loads nothing.
void loadBundlePage(platform::ui::WebView& webView, const std::string& relativePath);
// "switchWebView": pushes an H5 news detail screen for parameter 0 below the news folder, with the refresh item
// exactly when parameter 1 is "0". A name that leaves the news folder pushes nothing.
void switchWebView(NUV_BaseWebViewController& screen, const std::vector<std::string>& parameters);

} // namespace NewsWebPages
