#include "f10/NUV_FSNewsF10SubViewController.h"

#include "f10/F10Page.h"
#include "f10/NUV_FSNewsF10ViewController.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

APP_REGISTER_CLASS(NUV_FSNewsF10SubViewController);

namespace ui = platform::ui;

NUV_FSNewsF10SubViewController::~NUV_FSNewsF10SubViewController() = default;

void NUV_FSNewsF10SubViewController::viewDidLoad() {
    // The page stays on the bar of the screen it opens from (the quotes screens' bar, in whose title colour its title
    // is written): the base set-up paints the plain bar, on which the day skin's title is white on white.
    auto navigation = navigationController();
    auto bar = navigation ? navigation->navigationBar() : nullptr;
    auto background = bar ? bar->backgroundImageForBarMetrics(ui::BarMetrics::Default) : nullptr;
    auto shadow = bar ? bar->shadowImage() : nullptr;
    NUV_BaseWebViewController::viewDidLoad();
    if (bar) {
        bar->setBackgroundImage(background, ui::BarMetrics::Default);
        bar->setShadowImage(shadow);
    }
    // The pages live among the app's resources only: a downloaded package holds none of them.
    if (baseWebView_) {
        f10_page::loadPage(*baseWebView_, fileName);
        auto frame = baseWebView_->frame();
        frame.size.height += NUV_FSNewsF10ViewController::kWebViewExtraHeight;
        baseWebView_->setFrame(frame);
    }
    navigationItem()->setTitleView(titleLabel());
    bShowRefreshItem = true;
}

const std::shared_ptr<ui::Label>& NUV_FSNewsF10SubViewController::titleLabel() {
    if (titleLabel_) return titleLabel_;
    titleLabel_ = ui::Label::create(platform::Rect(0, 0, 200, 44));
    titleLabel_->setBackgroundColor(platform::Color::clearColor());
    const double size = design_scale::scaled(18);
    titleLabel_->setFont(platform::Font::named("PingFangSC-Medium", size).value_or(platform::Font::systemFont(size)));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    UQ_Skin::setUq_textColorCollector(*titleLabel_, UQ_SkinCollector::colorCollector("NavigationBar_Title_Color"));
    return titleLabel_;
}

void NUV_FSNewsF10SubViewController::addNavigationTitle(const std::string& title) { titleLabel()->setText(title); }

void NUV_FSNewsF10SubViewController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    webView.scrollView()->setScrollEnabled(true);
    addNavigationTitle(webView.stringByEvaluatingJavaScriptFromString("document.title"));
}

void NUV_FSNewsF10SubViewController::handMovementRefresh() {
    if (baseWebView_) f10_page::loadPage(*baseWebView_, fileName);
}

void NUV_FSNewsF10SubViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    if (name == NUV_FSNewsF10ViewController::kSwitchWebViewCommand)
        NUV_FSNewsF10ViewController::switchWebView(*this, parameters);
}

bool NUV_FSNewsF10SubViewController::isScreenCommand(const std::string& name) const {
    return name == NUV_FSNewsF10ViewController::kSwitchWebViewCommand;
}
