#include "news/web/NUV_NewsMoreWebViewController.h"

#include "news/web/NewsWebPages.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

APP_REGISTER_CLASS(NUV_NewsMoreWebViewController);

void NUV_NewsMoreWebViewController::viewDidLoad() {
    NUV_BaseWebViewController::viewDidLoad();
    if (!baseWebView_) return;
    // Below the status and navigation bars, above the notched screen's home indicator.
    const double notch = notchedScreen() ? 34 : 0;
    const double height = platform::ui::Screen::main().bounds().size.height - (notchedScreen() ? 44 : 20) - 44 - notch;
    baseWebView_->setFrame({0, 0, view()->bounds().size.width, height});
}

void NUV_NewsMoreWebViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    if (name == NewsWebPages::kSwitchWebViewCommand) NewsWebPages::switchWebView(*this, parameters);
}

bool NUV_NewsMoreWebViewController::isScreenCommand(const std::string& name) const {
    return name == NewsWebPages::kSwitchWebViewCommand;
}
