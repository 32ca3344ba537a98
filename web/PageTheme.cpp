#include "web/PageTheme.h"

#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"

namespace page_theme {

std::string markScript() {
    const bool night = NUV_Skin::skinType() == 1;
    return std::string("document.documentElement.classList.toggle('night', ") + (night ? "true" : "false") + ")";
}

void mark(platform::ui::WebView& webView) { webView.stringByEvaluatingJavaScriptFromString(markScript()); }

} // namespace page_theme
