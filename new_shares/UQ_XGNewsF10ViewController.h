#pragma once

#include "platform/core/RunLoop.h"
#include "web/NUV_BaseWebViewController.h"

#include <functional>
#include <memory>
#include <string>

class NUV_FSNewsStockInfo;

// A page tab of the new-share information block: the share's F10 data ("zl") or financial statements ("cw")
// from the app's resources, told the station and the share after each load and measured at once, 1.5 and 3 s
// later. Its height reaches the block only once the tab has been shown. Main thread only.
class UQ_XGNewsF10ViewController : public NUV_BaseWebViewController {
    APP_OBJECT(UQ_XGNewsF10ViewController, NUV_BaseWebViewController)

public:
    static constexpr double kMeasureInterval = 1.5;
    static constexpr int64_t kMeasureTicks = 3;
    static constexpr double kShowReloadDelay = 0.3;

    ~UQ_XGNewsF10ViewController() override;

    std::string f10Type;
    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo;
    std::function<void(double height)> heightBlock;
    double capitalContentHeight = 0;
    bool bVisible_ = false;
    int64_t timeCount_ = 0;

    // The page of the type below the F10 page folder; empty for another type.
    static std::string pageOfType(const std::string& type);

    void reloadWebView();
    void handLoadWebView();
    void passF10DataInfoToHtml();
    void timeAction();
    void calculateContentHeight();
    void callBackWithHeight(double height);
    void addNavigationTitle();
    bool timerRunning() const { return timer_ != nullptr; }

    void viewDidLoad() override;
    void loadDocumentHtmlFile(const std::string& relativePath) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) override;
    bool isScreenCommand(const std::string& name) const override;

protected:
    UQ_XGNewsF10ViewController() = default;
    using NUV_BaseWebViewController::init;
    void init(const std::string& type, const std::shared_ptr<NUV_FSNewsStockInfo>& info, double height) {
        initWithFuntype(type, info, height);
    }
    void initWithFuntype(const std::string& type, const std::shared_ptr<NUV_FSNewsStockInfo>& info, double height);

private:
    platform::TimerPtr timer_;
};
