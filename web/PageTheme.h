#pragma once

#include <string>

namespace platform::ui {
class WebView;
}

// The skin of the app's own plain pages (the bundle's and the station's): after each load the page's root element
// carries the class "night" under the night skin and loses it under the day skin, so a page's "html.night" rules
// follow the app. Pages without such rules stay as they are.
namespace page_theme {

// The script for the current skin.
std::string markScript();
void mark(platform::ui::WebView& webView);

} // namespace page_theme
