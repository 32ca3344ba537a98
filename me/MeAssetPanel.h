#pragma once

#include "platform/core/Object.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebViewDelegate.h"
#include "web/PageCommandTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ViewController;
class WebView;
} // namespace platform::ui
class TavAccountTopView;
class TavAssetContainerView;

// What the Me screen does for its asset panel.
class MeAssetPanelDelegate {
public:
    virtual ~MeAssetPanelDelegate() = default;
    // The page changed the asset web view's height: lay the page out again (the panel takes the view's height).
    virtual void assetPanelHeightDidChange() {}
    // A refresh was asked, or a load ended: end the page's pull-down refresh.
    virtual void assetPanelEndRefreshing() {}
};

// The Me screen's asset summary: the local trade page "trade/views/grzx/zcfx/zcfx.html" in a web view that does not
// scroll, inside a clipping TavAssetContainerView. The page grows the view up to a limit and sends page commands to
// mask the client's name in the header and to open the detail page; the screen asks it to refresh its figures.
// Commands count only while the view shows that local page, so a page it navigated to cannot send them. Main thread
// only.
class MeAssetPanel : public platform::Object,
                     public platform::ui::WebViewDelegate,
                     public platform::ui::ScrollViewObserver {
    APP_OBJECT(MeAssetPanel, platform::Object)

public:
    static constexpr const char* kAssetPage = "trade/views/grzx/zcfx/zcfx.html";
    static constexpr const char* kDetailPage = "trade/views/grzx/detail/zcfx-detail.html";
    static constexpr const char* kRefreshScript = "refreshTradeAsset()";
    static constexpr const char* kDetailScript = "openUrl()";
    static constexpr const char* kMaskedName = "***";
    // The panel's and the page's height before the page tells its own, and the first height the page may not reach.
    static constexpr double kInitialHeight = 268;
    static constexpr double kHeightLimit = 400;
    static constexpr double kSideInset = 15;

    ~MeAssetPanel() override;

    // The panel (0, top, width, 268), clipping; the web view (15, 0, width - 30, 268) in it, loading the page.
    const std::shared_ptr<TavAssetContainerView>& assetBGView() const { return assetBGView_; }
    const std::shared_ptr<platform::ui::WebView>& assetWebView() const { return assetWebView_; }
    // The web view's current height, which the screen gives the panel when it lays the page out.
    double assetHeight() const;

    // Loads the page from the trade package in use.
    void configAssetWebView();
    // Asks the page to refresh its figures, then ends the pull-down refresh at once.
    void reloadAssetWebURL();
    // Stops following the page's height; the screen calls it before it drops the panel (a rebuild).
    void stopObserving();

    // The page's commands: "showOrHidePersonalMessage" (the header's name, or "***" for 0), "openUrl" (the detail
    // page), "timerAction" (nothing).
    static const PageCommandTable<MeAssetPanel>& commandTable();
    // Runs a page command through the table; any other name does nothing.
    void JSCallNativeMethod(const std::string& name, const std::vector<std::string>& parameters);
    // Pushes the detail page onto the screen's navigation controller; it runs openUrl() once loaded.
    void jumpToAssetDetailWebView();

    bool webViewShouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::URLRequest& request,
                                           platform::ui::WebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::ui::WebView& webView, const platform::Error& error) override;
    void scrollViewContentSizeDidChange(platform::ui::ScrollView& scrollView) override;

    std::weak_ptr<MeAssetPanelDelegate> delegate;
    // The header whose name the page masks, the name it shows again, and the screen that pushes the detail page.
    std::weak_ptr<TavAccountTopView> topView;
    std::string userName;
    std::weak_ptr<platform::ui::ViewController> screen;

protected:
    MeAssetPanel() = default;
    void init(double top, double width);

private:
    // The file the page was loaded from; nothing when the package has no such page.
    std::optional<std::string> assetPagePath() const;
    bool showsAssetPage(const std::optional<std::string>& documentURL) const;
    void endRefreshing();

    std::shared_ptr<TavAssetContainerView> assetBGView_;
    std::shared_ptr<platform::ui::WebView> assetWebView_;
    bool observing_ = false;
};
