#pragma once

#include "web/NUV_BaseWebViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NUV_FSNewsStockInfo;

// A stock's company-data (F10) page: the home page of the stock's kind from the app's resources, loaded twice
// and shown after the second load (or after the third failed retry), told the skin's theme and the news station
// with the stock after each load. The page opens its second-level pages with "switchWebView:<page>". Main
// thread only.
class NUV_FSNewsF10ViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_FSNewsF10ViewController, NUV_BaseWebViewController)

public:
    // The web view reaches over the bottom bar the screen hides.
    static constexpr double kWebViewExtraHeight = 49;
    // Reloads after failed loads before the page is shown as it is.
    static constexpr int64_t kMaximumReloads = 3;
    static constexpr const char* kSwitchWebViewCommand = "switchWebView";
    // The bar's width at each side that the title leaves to the back button and the refresh item.
    static constexpr double kTitleSideRoom = 70;

    ~NUV_FSNewsF10ViewController() override;

    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo;
    int64_t loadFinishIndex = 0;
    int64_t failTime = 0;
    bool isLoadFinish = false;

    // The home page of the stock's kind, below the page folder ("f10/home/home.html").
    static std::string homePage(const NUV_FSNewsStockInfo* stockInfo);
    // "switchWebView": pushes the second-level page named by the first parameter; nothing for a missing or unsafe
    // name.
    static void switchWebView(platform::ui::ViewController& from, const std::vector<std::string>& parameters);

    void addNavigationTitle();
    const std::shared_ptr<platform::ui::Label>& navigationTitleLabel() const { return navigationTitleLabel_; }
    void loadF10Page();

    void viewDidLoad() override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::ui::WebView& webView, const platform::Error& error) override;
    void handMovementRefresh() override;
    void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) override;
    bool isScreenCommand(const std::string& name) const override;

protected:
    NUV_FSNewsF10ViewController() = default;

private:
    std::shared_ptr<platform::ui::Label> navigationTitleLabel_;
};
