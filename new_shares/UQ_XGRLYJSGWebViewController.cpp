/*
 * Shows a shipped page whose navigation bar title is the page's own document title. The label goes
 * into the bar without text when the view loads, and is filled after each finished load by a
 * script that asks the page for its title.
 */
#include "new_shares/UQ_XGRLYJSGWebViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(UQ_XGRLYJSGWebViewController);

void UQ_XGRLYJSGWebViewController::viewDidLoad() {
    NewShareRulePage::viewDidLoad();
    navigationItem()->setTitleView(titleLabel());
}

void UQ_XGRLYJSGWebViewController::webViewDidFinishLoad(platform::ui::WebView& webView) {
    NewShareRulePage::webViewDidFinishLoad(webView);
    // A script that yields no value clears the title instead of keeping the previous one.
    addNavigationTitle(executeJSCodeInWebview("document.title").value_or(""));
}

void UQ_XGRLYJSGWebViewController::addNavigationTitle(const std::string& title) { titleLabel()->setText(title); }

std::shared_ptr<platform::ui::Label> UQ_XGRLYJSGWebViewController::titleLabel() {
    if (titleLabel_) return titleLabel_;
    titleLabel_ = platform::ui::Label::create();
    titleLabel_->setBounds({0, 0, 150, 44});
    titleLabel_->setBackgroundColor(platform::Color::clearColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(18)));
    // Without this colour in the skin, the label keeps its default text colour.
    if (auto color = NUV_Skin::color("BaseNavigationBarTitleColor")) titleLabel_->setTextColor(*color);
    return titleLabel_;
}
