#pragma once

#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_WebInterfaceDelegate.h"

#include <memory>
#include <string>
#include <vector>

class NUV_WebInterface;

// The generic H5 page screen: a base web screen whose page may ask for a handful of native actions (login state,
// stock detail, registration, trade login, account opening, share, toast, a picture, a page in a new window)
// through its web interface. It can hide the navigation bar and then shows its own status-bar strip and back
// button. Main thread only.
class NUV_WebViewController : public NUV_BaseWebViewController, public NUV_WebInterfaceDelegate {
    APP_OBJECT(NUV_WebViewController, NUV_BaseWebViewController)

public:
    static constexpr double kBackButtonWidth = 22;
    static constexpr double kBackButtonHeight = 20;
    static constexpr int64_t kToastDurationMs = 3000;

    // The navigation bar is hidden while this screen shows.
    bool bNavigationBarHide = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::ui::WebView& webView, const platform::Error& error) override;
    const PageCommands& commandTable() const override;
    // The native interface's commands, then the base's.
    static const PageCommands& plainCommandTable();
    // Calls the page function with the answer; offline, a toast says the network is missing instead.
    void NUV_WebInterfaceCallBackMethodName(const std::string& methodName, const std::string& paramsJsonStr) override;

    const std::shared_ptr<NUV_WebInterface>& webInterface() const { return webInterface_; }
    const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::ui::View>& statusView() const { return statusView_; }

protected:
    NUV_WebViewController() = default;

private:
    void layoutForBar();

    std::shared_ptr<NUV_WebInterface> webInterface_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::View> statusView_;
    bool barWasHidden_ = false;
};
