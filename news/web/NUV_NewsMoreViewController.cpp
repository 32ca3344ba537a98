#include "news/web/NUV_NewsMoreViewController.h"

#include "news/web/NewsWebPages.h"
#include "platform/ui/WebView.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

APP_REGISTER_CLASS(NUV_NewsMoreViewController);

namespace {
constexpr const char* kDefaultMorePage = "hangyeTitle.html";
}

void NUV_NewsMoreViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_BaseWebViewController::reciveData(data, msgID);
    if (data.isDictionary()) newsMoreUrlPath_ = NUV_ConfigManager::functionUrlPath(data).value_or("");
}

void NUV_NewsMoreViewController::viewWillAppear(bool animated) {
    NUV_BaseWebViewController::viewWillAppear(animated);
    if (newsMoreUrlPath_.empty()) {
        loadDocumentHtmlFile(std::string(NewsWebPages::kNewsPageFolder) + kDefaultMorePage);
        return;
    }
    // Only the first "%@" is filled, once: later appearances load the address as it was then.
    auto marker = newsMoreUrlPath_.find("%@");
    if (marker != std::string::npos) newsMoreUrlPath_.replace(marker, 2, NUV_ZiXuanDataStroe::getZiXuanCodeString());
    loadUrlPath(newsMoreUrlPath_);
}

void NUV_NewsMoreViewController::handMovementRefresh() {
    if (baseWebView_) baseWebView_->reload();
}

void NUV_NewsMoreViewController::loadDocumentHtmlFile(const std::string& relativePath) {
    if (baseWebView_) NewsWebPages::loadBundlePage(*baseWebView_, relativePath);
}

void NUV_NewsMoreViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    if (name == NewsWebPages::kSwitchWebViewCommand) NewsWebPages::switchWebView(*this, parameters);
}

bool NUV_NewsMoreViewController::isScreenCommand(const std::string& name) const {
    return name == NewsWebPages::kSwitchWebViewCommand;
}
