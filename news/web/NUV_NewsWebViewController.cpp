#include "news/web/NUV_NewsWebViewController.h"

#include "news/web/NewsWebPages.h"
#include "platform/ui/WebView.h"

APP_REGISTER_CLASS(NUV_NewsWebViewController);

void NUV_NewsWebViewController::viewDidLoad() {
    navigationBarTitle = title().value_or("");
    NUV_BaseWebViewController::viewDidLoad();
}

void NUV_NewsWebViewController::setFrame(const platform::Rect& frame) {
    view()->setFrame({frame.origin.x, 0, frame.size.width, frame.size.height});
    if (baseWebView_) baseWebView_->setFrame({0, 0, frame.size.width, frame.size.height});
}

void NUV_NewsWebViewController::handMovementRefresh() {
    if (baseWebView_) baseWebView_->reload();
}

void NUV_NewsWebViewController::loadDocumentHtmlFile(const std::string& relativePath) {
    if (baseWebView_) NewsWebPages::loadBundlePage(*baseWebView_, relativePath);
}

void NUV_NewsWebViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    if (name == NewsWebPages::kSwitchWebViewCommand) NewsWebPages::switchWebView(*this, parameters);
}

bool NUV_NewsWebViewController::isScreenCommand(const std::string& name) const {
    return name == NewsWebPages::kSwitchWebViewCommand;
}
