/*
 * Shows the bundled about page in a web view and hands it version and contact details from the
 * settings. viewDidLoad sizes the web view and starts the request, and every appearance styles the
 * navigation bar again. The details go in from the load-finished callback, because the script
 * calls a function that the loaded page has to define.
 */
#include "me/settings/NUV_MeSysSetAboutUsViewController.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/Device.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Image.h"
#include "platform/network/FileURL.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_TradeEntrace.h"
#include "web/PageTheme.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_MeSysSetAboutUsViewController);

namespace {

constexpr const char* kPackageConfigFile = "trade/config.txt";

// A missing value becomes an empty string literal, so it still fills its place in the argument
// list.
std::string literal(const std::optional<std::string>& value) { return platform::scriptLiteral(value.value_or("")); }

// Empty settings texts travel as none through the optional parameters, and literal() turns them
// back into empty strings for the page.
std::optional<std::string> emptyAsNone(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

} // namespace

// The tab bar's plain 49 is added back, so only a notched screen loses its extra 34. With a height
// of 812 and a status bar of 44, a notched screen gives 812 - 44 - 44 - 83 + 49 = 690; with 667
// and 20, a plain one gives 603.
double NUV_MeSysSetAboutUsViewController::webViewHeight() {
    const double tabBar = notchedScreen() ? 83 : 49;
    return ui::Screen::main().bounds().size.height - layoutStatusBarHeight() - 44 - tabBar + 49;
}

void NUV_MeSysSetAboutUsViewController::createView(const platform::Rect& frame) {
    NUV_BaseWebViewController::createView(frame);
    NUV_TradeEntrace::getInstance()->switchSkinType();
}

void NUV_MeSysSetAboutUsViewController::viewDidLoad() {
    NUV_BaseWebViewController::viewDidLoad();
    view()->setBackgroundColor(NUV_Skin::color("TextView_Color_TextBack"));
    // Sizing and loading both need the base class's web view; without one the screen keeps just
    // its background.
    if (!baseWebView_) return;
    baseWebView_->setFrame({0, 0, ui::Screen::main().bounds().size.width, webViewHeight()});
    // Always the bundle's copy: the page is not part of the downloadable trade package.
    platform::URLRequest request(platform::fileURLString(NUV_FileHandle::nuv_getMainbundlePathWithFileName(kAboutPage)),
                                 kLoadTimeout);
    // Bypassing the local cache makes each load read the bundle's file instead of a stored
    // response.
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    baseWebView_->loadRequest(request);
}

void NUV_MeSysSetAboutUsViewController::viewWillAppear(bool animated) {
    NUV_BaseWebViewController::viewWillAppear(animated);
    HOLVPersonalityNav();
}

// Runs on every appearance because the navigation bar is shared by the screens of the stack, and
// another one may have changed its background meanwhile.
void NUV_MeSysSetAboutUsViewController::HOLVPersonalityNav() {
    setTitle(std::string());
    if (auto navigation = navigationController())
        if (auto color = NUV_Skin::color("HomeMenu_Color_Separator"))
            navigation->navigationBar()->setBackgroundImage(NUV_Category::nuv_imageWithColor(*color),
                                                            ui::BarMetrics::Default);
    // From the first appearance on, white replaces the skin colour set in viewDidLoad.
    view()->setBackgroundColor(platform::Color::white(1));
    if (!isNavItemLeftBack()) return;
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 40, design_scale::scaled(40)});
    button->setImage(platform::Image::named("navigationBack_Gray"), ui::ControlStateNormal);
    button->sendSubviewToBack(button->imageView().get());
    // Opposite insets move the image without resizing it: in the 40 wide button its area goes from
    // 0..40 to -16..24.
    if (platform::Device::systemVersionAtLeast("7.0")) button->setImageEdgeInsets({0, -16, 0, 16});
    // The button ends up in this controller's own navigation item, so a strong capture would form
    // a cycle and keep the controller alive.
    std::weak_ptr<NUV_MeSysSetAboutUsViewController> weak = sharedAs<NUV_MeSysSetAboutUsViewController>();
    button->addAction(
        [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = weak.lock()) self->navItemClickBack(&sender);
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void NUV_MeSysSetAboutUsViewController::webViewDidFinishLoad(ui::WebView& webView) {
    page_theme::mark(webView);
    auto settings = NUV_SettingManager::shareInstance();
    const std::string config =
        NUV_FileHandle::nuv_fullPathForTradeFilesWithFileName(kPackageConfigFile, settings->bDocumentTradeFilesExist);
    // The first argument, called qsname from here on, carries the settings' version information;
    // the second is the version read from the trade package's configuration file.
    jsGetQsname(emptyAsNone(settings->getVersionInformation()), NUV_PublicMethod::h5FileVersion(config),
                emptyAsNone(settings->sServiceHotline), emptyAsNone(settings->sServiceAccountCode), webView);
}

// The page receives the values by position, so the order must match its setAppVersion function.
// With only a version of 1.2 the call still has four arguments, the other three being empty
// strings.
std::string NUV_MeSysSetAboutUsViewController::setAppVersionScript(const std::optional<std::string>& qsname,
                                                                   const std::optional<std::string>& version,
                                                                   const std::optional<std::string>& phone,
                                                                   const std::optional<std::string>& wx) {
    // Server texts (the hotline, the account code) become string literals, never script.
    return "setAppVersion(" + literal(qsname) + "," + literal(version) + "," + literal(phone) + "," + literal(wx) + ")";
}

// Runs the script in the web view that reported the finished load; its return value is not used.
void NUV_MeSysSetAboutUsViewController::jsGetQsname(const std::optional<std::string>& qsname,
                                                    const std::optional<std::string>& version,
                                                    const std::optional<std::string>& phone,
                                                    const std::optional<std::string>& wx, ui::WebView& baseView) {
    baseView.stringByEvaluatingJavaScriptFromString(setAppVersionScript(qsname, version, phone, wx));
}
