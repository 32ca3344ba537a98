#pragma once

#include "web/NUV_BaseWebViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NUV_FSNewsStockInfo;

// The capital-flow tab of the information block: the stock's capital-flow page, as high as its content, told the
// skin's theme and the stock after its load. The page opens a sector's stock list ("gotoBlock") and asks to be
// measured again when a part folds ("resizeWebView"). Main thread only.
class NUV_FSNewsCapitalViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_FSNewsCapitalViewController, NUV_BaseWebViewController)

public:
    static constexpr const char* kPage = "f10/zjlx/zjlx.html";
    static constexpr double kWebViewExtraHeight = 30;
    // Below the page: room for the navigation and status bars the tab's height has always counted.
    static constexpr double kBarsHeight = 44 + 20;
    static constexpr double kMinimumHeight = 300;
    static constexpr double kFoldedPadding = 10;
    static constexpr double kUnfoldedPadding = 36 + 10;
    // The sector list's opening order: by type 8, direction 1, from the first row.
    static constexpr int64_t kSectorSortType = 8;
    static constexpr int64_t kSectorSortDirection = 1;

    ~NUV_FSNewsCapitalViewController() override;

    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo;
    std::function<void(double height)> heightBlock;
    bool bNeedReresh = false;
    double capitalContentHeight = 0;

    void passCapitalInfoToHtml();
    void calculateContentHeightWithFlodState(bool folded);
    void callBackWithHeight(double height);
    void jumpToFSViewControllerWithParameters(const std::vector<std::string>& parameters);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) override;
    bool isScreenCommand(const std::string& name) const override;

protected:
    NUV_FSNewsCapitalViewController() = default;
    void init() {}
    void init(const std::shared_ptr<NUV_FSNewsStockInfo>& info) { stockInfo = info; }
};
