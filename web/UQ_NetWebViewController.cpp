#include "web/UQ_NetWebViewController.h"

#include "net/NUV_ServerManager.h"
#include "net/UQ_HttpsCAManager.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "web/PageTheme.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(UQ_NetWebViewController);

void UQ_NetWebViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    const bool notch = ui::Screen::main().hasNotch();
    const double top = notch ? 44 : 20;
    const double bottom = notch ? 34 : 0;
    const double height = ui::Screen::main().bounds().size.height - 44 - top - bottom;
    webView_ = ui::WebView::create(platform::Rect{0, 0, view()->frame().size.width, height});
    // The broker's stations are trusted by the app's pinned certificates, as in its own requests.
    webView_->setTLSPolicy(UQ_HttpsCAManager::shareInstance()->uq_cerTrust());
    view()->addSubview(webView_);
    webView_->setDelegate(sharedAs<UQ_NetWebViewController>());
    loadWebView();
}

void UQ_NetWebViewController::loadWebView() {
    std::string address = urlPath;
    if (urlPath.rfind("http", 0) != 0) {
        // The station's address ends in "/", and the path brings its own.
        std::string base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5).value_or("");
        if (!base.empty()) base.pop_back();
        address = base + urlPath;
    }
    platform::URLRequest request(address);
    request.tlsPolicy = UQ_HttpsCAManager::shareInstance()->uq_cerTrust();
    webView_->loadRequest(request);
}

void UQ_NetWebViewController::setNavigationBar() {
    auto label = ui::Label::create(platform::Rect{0, 0, 200, 44});
    // The page sits on the app's plain bar: its title takes that bar's title colour, readable on either skin.
    if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) label->setTextColor(*color);
    label->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setText(titleStr);
    navigationItem()->setTitleView(label);
}

void UQ_NetWebViewController::navItemClickBack(platform::Object*) {
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
        return;
    }
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(false);
}

void UQ_NetWebViewController::webViewDidFinishLoad(ui::WebView& webView) {
    page_theme::mark(webView);
    titleStr = webView.stringByEvaluatingJavaScriptFromString("document.title");
    setNavigationBar();
}
