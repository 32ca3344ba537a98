#pragma once

#include "web/NUV_BaseWebViewController.h"

#include <optional>
#include <string>

// The framework's about page: the bundle's "web/view/me/aboutUs.html", which after every finished load receives the
// app's version information, the version of the H5 trade package in use, the service hotline and the service
// account code through its setAppVersion function. Pushed by the settings screen and the framework Me tab with the
// function's name as title and the bottom bar hidden. Main thread only.
class NUV_MeSysSetAboutUsViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_MeSysSetAboutUsViewController, NUV_BaseWebViewController)

public:
    static constexpr const char* kAboutPage = "web/view/me/aboutUs.html";
    static constexpr double kLoadTimeout = 60;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    // Replaces the base's handling of a finished load: only the page call.
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    // Runs setAppVersion with the four values in order, each a script string literal ("" for none).
    void jsGetQsname(const std::optional<std::string>& qsname, const std::optional<std::string>& version,
                     const std::optional<std::string>& phone, const std::optional<std::string>& wx,
                     platform::ui::WebView& baseView);
    // The page call for the four values, as run.
    static std::string setAppVersionScript(const std::optional<std::string>& qsname,
                                           const std::optional<std::string>& version,
                                           const std::optional<std::string>& phone,
                                           const std::optional<std::string>& wx);
    // The bar's look for this page: no title, a bar of the separator colour, a grey back item.
    void HOLVPersonalityNav();

    // The page's height: the screen less the bars, as the settings screens lay it out.
    static double webViewHeight();

protected:
    NUV_MeSysSetAboutUsViewController() = default;
};
