#pragma once

#include <cstdint>
#include <optional>
#include <string>

class NUV_FSNewsStockInfo;
namespace platform::ui {
class WebView;
}

// What the company-data web screens share: where their pages live, how a page is loaded, and what it is told
// after each load (the theme and the service info).
namespace f10_page {

// The folder of the pages among the app's resources.
inline constexpr const char* kPageFolder = "nuvF10/views/";
inline constexpr double kLoadTimeout = 60;

// The page path of a page name the pages hand over ("f10/detail/gdyj.html"): below kPageFolder, nothing for an
// absolute name, a ".." step, a scheme or an empty name.
std::optional<std::string> pagePath(const std::string& page);
// The page height the content needs at the view's width (the document's own height, not the view's).
double fittedHeight(platform::ui::WebView& webView);
// Loads a page path from the app's resources (never a downloaded package, which holds no company-data pages),
// bypassing the cache; false when the path leaves the resources. A missing file fails as the load does.
bool loadPage(platform::ui::WebView& webView, const std::string& path);
// "setF10Theme(n)", n 0 for the night skin and 1 for the day skin; with the window prefix when asked.
std::string themeScript(bool windowPrefix);
// "setServiceInfo(<object>)" with the station address of the main function, the stock's code, name and market
// (a missing value as ""), written by the JSON writer.
std::string serviceInfoScript(const NUV_FSNewsStockInfo* stockInfo, int64_t mainFun, bool windowPrefix);
// The engine's cache settings the screens write after each load.
void writeWebKitDefaults();

} // namespace f10_page
