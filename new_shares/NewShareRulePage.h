#pragma once

#include "web/NUV_BaseWebViewController.h"

#include <optional>
#include <string>

// What the two new-share rule screens share: their page comes from the trade pages shipped inside the app, never
// from a downloaded copy, fills the tab bar's height, and scrolls. A file the bundle lacks shows an empty page.
// Page commands go to the base screen as they come.
// Main thread only.
class NewShareRulePage : public NUV_BaseWebViewController {
    APP_OBJECT(NewShareRulePage, NUV_BaseWebViewController)

public:
    void viewDidLoad() override;
    void loadDocumentHtmlFile(const std::string& relativePath) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    bool webViewShouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::URLRequest& request,
                                           platform::ui::WebViewNavigationType navigationType) override;

    // The bundle's file for a path relative to the bundle; nothing for a path that would leave it.
    static std::optional<std::string> bundleFilePath(const std::string& relativePath);

protected:
    NewShareRulePage() = default;
};
