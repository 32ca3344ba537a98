#pragma once

#include "new_shares/NewShareRulePage.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// A shipped page about new-share subscription titled by the page itself. Only a configured function entry opens
// it, by class name, with the file its opener sets.
class UQ_XGRLYJSGWebViewController : public NewShareRulePage {
    APP_OBJECT(UQ_XGRLYJSGWebViewController, NewShareRulePage)

public:
    void viewDidLoad() override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;

    void addNavigationTitle(const std::string& title);
    // The bar's title view, made on first use.
    std::shared_ptr<platform::ui::Label> titleLabel();

protected:
    UQ_XGRLYJSGWebViewController() = default;

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
};
