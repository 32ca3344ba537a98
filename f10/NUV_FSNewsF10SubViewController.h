#pragma once

#include "web/NUV_BaseWebViewController.h"

#include <memory>
#include <string>
#include <vector>

// A second-level company-data page (fileName, below the page folder), titled by the page's own title; it opens
// further pages as the F10 page does. Main thread only.
class NUV_FSNewsF10SubViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_FSNewsF10SubViewController, NUV_BaseWebViewController)

public:
    ~NUV_FSNewsF10SubViewController() override;

    // Made on first use.
    const std::shared_ptr<platform::ui::Label>& titleLabel();
    void addNavigationTitle(const std::string& title);

    void viewDidLoad() override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void handMovementRefresh() override;
    void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) override;
    bool isScreenCommand(const std::string& name) const override;

protected:
    NUV_FSNewsF10SubViewController() = default;

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
};
