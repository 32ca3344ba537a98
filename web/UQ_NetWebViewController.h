#pragma once

#include "platform/ui/WebViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class WebView;
}

// A plain screen for one web page: no page commands, no cookie clearing, no scripts of its own; it shows the page
// and takes the page's title after every finished load. Main thread only.
class UQ_NetWebViewController : public NUV_BaseViewController, public platform::ui::WebViewDelegate {
    APP_OBJECT(UQ_NetWebViewController, NUV_BaseViewController)

public:
    // An address starting with "http", or a path on the user-service station.
    std::string urlPath;
    // The title in the bar; the page's title replaces it after each finished load.
    std::string titleStr;

    void viewDidLoad() override;
    void loadWebView();
    void setNavigationBar();
    // Back in the page's history while there is one, else off the stack without animation.
    void navItemClickBack(platform::Object* sender) override;

    void webViewDidFinishLoad(platform::ui::WebView& webView) override;

    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }

protected:
    UQ_NetWebViewController() = default;

private:
    std::shared_ptr<platform::ui::WebView> webView_;
};
