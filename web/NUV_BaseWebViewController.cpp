/*
 * Runs a screen around one web view that shows either a local package page or a remote address.
 * createView must have made the web view before loadWebViewContent can send a request, and
 * loadWebViewContent prefers fileName to urlPath. From then on the web view's callbacks drive the
 * screen: a navigation that carries a command is cancelled and handed to JSCallNativeMethod, and a
 * finished load runs the creator's scripts, then sets the title and the theme. builtWidth_ links
 * createView, layoutWebView and the appearance and layout callbacks, so the page is laid out again
 * when the screen width changes. Button and delayed callbacks hold the screen weakly and do
 * nothing once it is gone.
 */
#include "web/NUV_BaseWebViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_Cookie.h"
#include "net/UQ_HttpsCAManager.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SafePath.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/network/FileURL.h"
#include "platform/network/URLCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "shell/RouterMessages.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_HttpsProbe.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(NUV_BaseWebViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

// Serves twice in packageFilePath: with a slash added it is the prefix a relative path must carry,
// and alone it is the folder name whose full path is looked up.
constexpr const char* kPackageFolder = "trade";
// This page and the next are refreshed by script at each appearance; viewDidAppear compares
// fileName with them exactly, so a path with a query added would not match.
constexpr const char* kPTJYIndexPage = "trade/views/ptjy/home/ptjy_index.html";
constexpr const char* kRZRQIndexPage = "trade/views/rzrq/home/rzrq_index.html";
constexpr const char* kPasswordActivationPage = "wltp/fwmm/mmjh.html";
constexpr const char* kHideOrShowActionAlertView = "hideOrShowActionAlertView";
constexpr double kLocalPageTimeout = 60;

// rfind with position 0 can match only at the start, so the rest of a long text is not searched.
// An empty prefix matches any text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

// webView() hands out the shared pointer, so the web view may outlive the screen. Loading is
// stopped, the delegate cleared and the view detached here so that it does not go on working for a
// screen that is gone. The pointer is null when createView never built it.
NUV_BaseWebViewController::~NUV_BaseWebViewController() {
    if (!baseWebView_) return;
    baseWebView_->stopLoading();
    baseWebView_->setDelegate({});
    baseWebView_->removeFromSuperview();
}

// The load starts before the title is set, and both loaders return without a request if the web
// view does not exist yet. navigationBarTitle is the first text in the label; a finished load may
// replace it through showTitle.
void NUV_BaseWebViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    loadWebViewContent();
    navigationItem()->setTitleView(titleLabView());
    if (!navigationBarTitle.empty()) titleLabView()->setText(navigationBarTitle);
}

// The refresh flag is copied before the base call so that the base's appearance work runs with the
// creator's current choice. isShowLoginView is recomputed here, ahead of viewDidAppear, because a
// reload from there reads it to decide whether to show the navigation bar.
void NUV_BaseWebViewController::viewWillAppear(bool animated) {
    bShowRightRefresh_ = bShowRefreshItem;
    NUV_BaseViewController::viewWillAppear(animated);
    isShowLoginView = fileName == kPTJYLoginPage || fileName == kRZRQLoginPage;
    if (baseWebView_)
        baseWebView_->scrollView()->setContentInsetAdjustmentBehavior(
            ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    // Made while the phone lay on its side, the page took the long side; the screen shows upright.
    if (baseWebView_ && builtWidth_ != design_scale::screenWidth()) layoutWebView();
    NUV_Cookie::removeAllCookies();
    // Built again at each appearance because the close item depends on the page history at that
    // moment.
    if (!urlPath.empty()) naviveItemCustom();
}

void NUV_BaseWebViewController::viewDidAppear(bool animated) {
    NUV_BaseViewController::viewDidAppear(animated);
    if (bNeedRefresh) {
        // Cleared before the load, so one request for a refresh gives one reload.
        bNeedRefresh = false;
        loadWebViewContent();
    }
    if (fileName == kPTJYIndexPage || fileName == kRZRQIndexPage) executeJSCodeInWebview("onRefresh()");
    updateFloatingBack();
}

// A builtWidth_ of 0 means the web view was not laid out yet, so there is nothing to redo. Once
// layoutWebView has stored the current width, later layout passes skip it.
void NUV_BaseWebViewController::viewDidLayoutSubviews() {
    NUV_BaseViewController::viewDidLayoutSubviews();
    if (baseWebView_ && builtWidth_ != 0 && builtWidth_ != design_scale::screenWidth()) layoutWebView();
    updateFloatingBack();
}

void NUV_BaseWebViewController::layoutWebView() {
    if (!baseWebView_) return;
    // Stored before the frame changes, so a layout pass caused by setFrame already sees the new
    // width as handled. An override that leaves builtWidth_ alone would be called again on each
    // pass.
    builtWidth_ = design_scale::screenWidth();
    baseWebView_->setFrame(initialWebViewFrame(builtWidth_));
}

void NUV_BaseWebViewController::updateFloatingBack() {
    auto navigation = navigationController();
    // Four conditions must hold: there is a navigation controller, its bar is hidden, there is a
    // screen below to return to, and this screen is on top. If one fails, a control made earlier
    // is hidden and kept for later use.
    const bool wanted = navigation && navigation->navigationBarHidden() && navigation->viewControllers().size() > 1 &&
                        navigation->topViewController().get() == this;
    if (!wanted) {
        if (floatingBack_) floatingBack_->setHidden(true);
        return;
    }
    // Built on first need; later calls only move it and show it.
    if (!floatingBack_) {
        constexpr double kSide = 32;
        floatingBack_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        floatingBack_->setFrame({0, 0, kSide, kSide});
        floatingBack_->setImage(platform::Image::named("navigationBack"), ui::ControlStateNormal);
        // A light disc with a thin rim: the dark arrow reads on it over a light or a dark page.
        floatingBack_->setBackgroundColor(platform::Color::rgba(1, 1, 1, 0.94));
        // Half the side, 32 / 2 = 16, turns the square button into a circle.
        floatingBack_->layer()->setCornerRadius(kSide / 2);
        floatingBack_->layer()->setBorderWidth(0.5);
        floatingBack_->layer()->setBorderColor(platform::Color::rgba(0.6, 0.63, 0.68));
        // The screen owns the button and the button owns the action, so a strong capture would
        // form a cycle and the screen would never be destroyed.
        std::weak_ptr<NUV_BaseWebViewController> weak = sharedAs<NUV_BaseWebViewController>();
        floatingBack_->addAction(
            [weak](ui::Control& sender, const ui::Event*) {
                if (auto self = weak.lock()) self->navItemClickBack(&sender);
            },
            ui::ControlEventTouchUpInside);
    }
    // Read again on each call because the status bar can change height. With a bar ending at 20
    // the control starts at 26 and, being 32 high, ends at 58.
    const double top = ui::Application::shared()->statusBarFrame().maxY();
    platform::Rect frame = floatingBack_->frame();
    frame.origin = {8, top + 6};
    floatingBack_->setFrame(frame);
    floatingBack_->setHidden(false);
    // Added and raised each time, so a web view or other subview added since the last call cannot
    // cover the control.
    view()->addSubview(floatingBack_);
    view()->bringSubviewToFront(floatingBack_.get());
}

void NUV_BaseWebViewController::createView(const platform::Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // Passes after the base's first build, and calls made when a web view exists, stop here;
    // otherwise the loaded page and its history would be replaced by an empty view.
    if (!bFirstCreateView_ || baseWebView_) return;
    baseWebView_ = ui::WebView::create();
    baseWebView_->initWithFrame(initialWebViewFrame(frame.size.width));
    // Holds the screen width, not frame.size.width, because the later checks compare it with
    // design_scale::screenWidth().
    builtWidth_ = design_scale::screenWidth();
    baseWebView_->setDelegate(sharedAs<NUV_BaseWebViewController>());
    // The screen also follows the inner scroll view, which is how scrollViewDidScroll gets to hold
    // the page at its top edge.
    baseWebView_->scrollView()->setDelegate(sharedAs<NUV_BaseWebViewController>());
    baseWebView_->scrollView()->setShowsVerticalScrollIndicator(false);
    baseWebView_->scrollView()->setShowsHorizontalScrollIndicator(false);
    baseWebView_->setDataDetectorTypes(uint32_t(ui::DataDetectorTypes::None));
    baseWebView_->setTLSPolicy(UQ_HttpsCAManager::shareInstance()->uq_cerTrust());
    // Not opaque, so the skin's background colour shows wherever the page paints nothing, for
    // instance before its first content arrives.
    baseWebView_->setOpaque(false);
    baseWebView_->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    view()->addSubview(baseWebView_);
}

// Takes the status bar, a 44-point navigation bar and usually the tab bar from the screen height.
// On a 375 × 667 screen with a 20-point status bar that is 667 - 20 - 44 = 603, less 49 = 554; on
// 375 × 812 it is 812 - 44 - 44 = 724, less 83 = 641.
platform::Rect NUV_BaseWebViewController::initialWebViewFrame(double width) const {
    const double status = layoutStatusBarHeight();
    const double tabBar = notchedScreen() ? 83 : 49;
    double height = ui::Screen::main().bounds().size.height - status - 44;
    // The tab bar's share stays with the page when the creator asked for it, or for this one
    // function key whatever the flag says.
    if (!bAddTabBarHeight && functionCode != "NUV_MyBusinessManagement") height -= tabBar;
    return {0, 0, width, height};
}

// Compares exact sizes in both orientations; a screen of another size gets the plain metrics, 20
// for the status bar and 49 for the tab bar.
bool NUV_BaseWebViewController::notchedScreen() {
    auto size = ui::Screen::main().bounds().size;
    return (size.width == 375 && size.height == 812) || (size.width == 812 && size.height == 375);
}

// Only a height of exactly 40 counts as the taller bar, which adds 20 points: 20 becomes 40 and 44
// becomes 64. Other heights, including 0 for a hidden bar, give the normal value, so hiding the
// bar does not resize the page.
double NUV_BaseWebViewController::layoutStatusBarHeight() {
    const double statusHeight = ui::Application::shared()->statusBarFrame().size.height;
    return statusHeight != 40 ? (notchedScreen() ? 44 : 20) : (notchedScreen() ? 64 : 40);
}

// Runs on the first load and again for bNeedRefresh. fileName wins when both sources are set, and
// with neither set no request is made. Screens not marked as login pages get the navigation bar
// back even if an earlier screen had hidden it.
void NUV_BaseWebViewController::loadWebViewContent() {
    if (!isShowLoginView)
        if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (!fileName.empty())
        loadDocumentHtmlFile(fileName);
    else if (!urlPath.empty())
        loadUrlPath(urlPath);
    // A substring test, so the activation page is recognised below any folder and with a query
    // after it.
    if (fileName.find(kPasswordActivationPage) != std::string::npos) setNavRightItem();
}

bool NUV_BaseWebViewController::bInDocument() const {
    return NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist;
}

// Turns "trade/views/a.html" into the package root joined with "views/a.html". A path without the
// leading "trade/" gives nothing, and so does one that safeJoinPath refuses. The root is looked up
// on each call, so a change of the setting counts from the next load.
std::optional<std::string> NUV_BaseWebViewController::packageFilePath(const std::string& relativePath) {
    const std::string prefix = std::string(kPackageFolder) + "/";
    if (!startsWith(relativePath, prefix)) return std::nullopt;
    const bool inDocument = NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist;
    auto joined =
        platform::safeJoinPath(NUV_PublicMethod::fullPathForTradeFilesWithFileName(kPackageFolder, inDocument),
                               relativePath.substr(prefix.size()));
    if (!joined.ok()) return std::nullopt;
    return joined.value();
}

void NUV_BaseWebViewController::loadDocumentHtmlFile(const std::string& relativePath) {
    auto path = packageFilePath(relativePath);
    if (!path || !baseWebView_) return;
    platform::URLRequest request(platform::fileURLString(*path), kLocalPageTimeout);
    // Skips locally cached data so that the page comes from the package file now in place, which
    // matters when the copy in use changes under the same relative path.
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    baseWebView_->loadRequest(request);
}

void NUV_BaseWebViewController::loadUrlPath(const std::string& address) {
    // The probe runs beside the load: the request below neither waits for its outcome nor reads
    // bHttpsCertifySuccess, and carries its own TLS policy.
    if (startsWith(address, "https")) certifyHttps(address);
    if (!baseWebView_) return;
    platform::URLRequest request(address);
    request.tlsPolicy = UQ_HttpsCAManager::shareInstance()->uq_cerTrust();
    baseWebView_->loadRequest(request);
}

void NUV_BaseWebViewController::certifyHttps(const std::string& address) {
    // Reset first, so a success for an earlier address does not stand for this one while the probe
    // is running.
    bHttpsCertifySuccess = false;
    std::weak_ptr<NUV_BaseWebViewController> weak = sharedAs<NUV_BaseWebViewController>();
    NUV_HttpsProbe::start(address, [weak](bool trusted) {
        if (auto self = weak.lock()) self->bHttpsCertifySuccess = trusted;
    });
}

// An empty optional means there was no web view to ask, so callers that use the result must check
// it, as showTitle does.
std::optional<std::string> NUV_BaseWebViewController::executeJSCodeInWebview(const std::string& script) {
    if (!baseWebView_) return std::nullopt;
    return baseWebView_->stringByEvaluatingJavaScriptFromString(script);
}

void NUV_BaseWebViewController::executeJSRefreshInWebview(const std::string& script) {
    if (baseWebView_) {
        auto& cache = platform::URLCache::shared();
        // The cache is emptied before the script runs, so requests the script starts are not
        // answered from old entries. Both capacities stay at zero afterwards, for everything that
        // uses this shared cache.
        cache.removeAllCachedResponses();
        cache.setDiskCapacity(0);
        cache.setMemoryCapacity(0);
        baseWebView_->stringByEvaluatingJavaScriptFromString(script);
    }
    // The refresh item runs even without a web view and is stopped by the one-second timer, not by
    // the page reporting that it is done.
    startNavRightItemRefresh();
    std::weak_ptr<NUV_BaseWebViewController> weak = sharedAs<NUV_BaseWebViewController>();
    platform::RunLoop::main().postDelayed(1.0, [weak] {
        if (auto self = weak.lock()) self->stopActivity();
    });
}

void NUV_BaseWebViewController::handMovementRefresh() { executeJSRefreshInWebview("onRefresh()"); }

void NUV_BaseWebViewController::setwebSkinColor() {
    UQ_SkinSupport::uq_addSkinStyleChangeOperation(
        shared_from_this(), [](const std::shared_ptr<platform::Object>& target, const std::optional<std::string>&) {
            auto self = std::dynamic_pointer_cast<NUV_BaseWebViewController>(target);
            if (!self) return;
            // The numbers run opposite ways: skin type 0 asks the page for theme 1, and any other
            // type asks for theme 0. The screen arrives as target and is not captured, so the
            // stored operation does not own it.
            self->executeJSCodeInWebview(NUV_Skin::skinType() != 0 ? "window.setF10Theme(0)" : "window.setF10Theme(1)");
        });
}

// Both values go through scriptLiteral, so a quote or backslash in the text stays part of the
// argument and does not end the call early.
void NUV_BaseWebViewController::fillStockCode(const std::string& code, const std::string& marketId) {
    executeJSCodeInWebview("fillInputContent(" + platform::scriptLiteral(code) + "," +
                           platform::scriptLiteral(marketId) + ")");
}

void NUV_BaseWebViewController::fillStockCode(const std::string& code) {
    executeJSCodeInWebview("fillInputContent(" + platform::scriptLiteral(code) + ")");
}

// The base sees each message first, whatever its kind. The page is filled only if the row has a
// text code and a market id; a code of another type is ignored, not converted. The market id is
// translated for trading before it reaches the page.
void NUV_BaseWebViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_BaseViewController::reciveData(data, msgID);
    if (msgID != router_messages::kMsgStockPicked || !data.isDictionary()) return;
    // The picked stock arrives as a code-list row: market id, code type and code.
    const auto* code = data.find("code");
    if (!code || !code->isString() || !data.contains("market_id")) return;
    const std::string stockCode = code->asString();
    fillStockCode(stockCode, NUV_PublicMethod::markIDCorrectToTrade(data["market_id"].asInteger(),
                                                                    data["code_type"].asInteger(), stockCode));
}

// Made on first use, so setting a title works before viewDidLoad has placed the label in the bar.
// Later calls return the same label, which keeps its text and its skin operation.
std::shared_ptr<ui::Label> NUV_BaseWebViewController::titleLabView() {
    if (titleLabView_) return titleLabView_;
    titleLabView_ = ui::Label::create();
    titleLabView_->initWithFrame({0, 0, 180, 44});
    titleLabView_->setFont(
        platform::Font::named("PingFangSC-Medium", scaled(18)).value_or(platform::Font::systemFont(scaled(18))));
    titleLabView_->setAdjustsFontSizeToFitWidth(true);
    titleLabView_->setTextAlignment(platform::TextAlignment::Center);
    // The colour of every other screen's bar title, in either skin.
    UQ_SkinSupport::uq_addSkinStyleChangeOperation(
        titleLabView_, [](const std::shared_ptr<platform::Object>& target, const std::optional<std::string>&) {
            // If the skin has no such colour the label keeps the one it has.
            if (auto label = std::dynamic_pointer_cast<ui::Label>(target))
                if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) label->setTextColor(*color);
        });
    return titleLabView_;
}

bool NUV_BaseWebViewController::webViewShouldStartLoadWithRequest(ui::WebView& webView,
                                                                  const platform::URLRequest& request,
                                                                  ui::WebViewNavigationType) {
    // Checked before anything else, since a command is not an address to open: this branch returns
    // false whether or not the command runs, and the current page stays. A command from a page
    // that isTrustedPage refuses runs only if isScreenCommand accepts its name; otherwise it is
    // dropped without an answer.
    if (auto command = nativeCommandFromURL(request.url)) {
        if (isTrustedPage(webView, request) || isScreenCommand(command->name))
            JSCallNativeMethod(command->name, command->parameters);
        return false;
    }
    // The bar is rebuilt before the navigation goes ahead, so the close item reflects the history
    // as it stood before this step.
    if (!urlPath.empty()) naviveItemCustom();
    return true;
}

// Paired with stopActivity, which both the finished and the failed load call; an ending that
// skipped it would leave the refresh item running.
void NUV_BaseWebViewController::webViewDidStartLoad(ui::WebView&) { startNavRightItemRefresh(); }

void NUV_BaseWebViewController::webViewDidFinishLoad(ui::WebView&) {
    // The scripts run before the title is read, so a script that changes document.title has its
    // effect on the bar.
    for (const auto& script : jsCommands_onLoad)
        if (!script.empty()) executeJSCodeInWebview(script);
    // Both ticket prefixes are needed because the test looks only at the start: "NUV_PHONE_TICKET"
    // does not begin with "NUV_TICKET".
    if (needDefaultNavgationTitle && !startsWith(functionCode, "NUV_TICKET") &&
        !startsWith(functionCode, "NUV_PHONE_TICKET")) {
        if (!segmentArr.empty())
            showSegmentedTitle();
        else
            showTitle();
    }
    stopActivity();
    setwebSkinColor();
}

void NUV_BaseWebViewController::showTitle() {
    auto title = executeJSCodeInWebview("document.title");
    // A page without a title leaves the label as it was, so a fixed navigationBarTitle stays.
    if (title && !title->empty()) titleLabView()->setText(*title);
}

// Each finished load makes a new control that takes the place of the previous one in the bar.
void NUV_BaseWebViewController::showSegmentedTitle() {
    auto color = [](const char* key) { return UQ_SkinCollector::skinCollectorWithCollectorKey(key, 2); };
    auto control =
        NUV_SegmentedControlView::create(platform::Rect{0, 0, scaled(180), 27}, segmentArr, 0, 0,
                                         platform::Color::clearColor(), sharedAs<NUV_BaseWebViewController>(), 0, 5);
    control->setSegmentControlButtonType(0);
    control->setBackgroundColor(platform::Color::clearColor());
    control->setSegmentControlButtonBackColor(color("NavTitleSeg_Color_SelBack"), color("NavTitleSeg_Color_NorBack"));
    control->setSegmentControlButtonFontColor(color("FSKLine_FontColor_ZiDuanTitle"),
                                              color("FSKLine_Detail_FQ_Title_Color_Nor"));
    control->setSegmentControlButtonFont(
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), scaled(13)));
    control->setSegmentControlButtonSelectedFont(
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), scaled(13)));
    control->layer()->setCornerRadius(4);
    // Clips the segment buttons to the rounded corners, which they would otherwise cover.
    control->layer()->setMasksToBounds(true);
    control->layer()->setBorderWidth(1);
    UQ_Skin::setUq_borderColorCollector(*control->layer(), color("HangQing_HS_Cell_Line_Color"));
    segmentedControl_ = control;
    navigationItem()->setTitleView(control);
    // Taken from indexTag after each load, so the selection is set again together with the new
    // page.
    control->setSegmentControlSelectIndex(indexTag);
}

void NUV_BaseWebViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    // The page is told about the first two segments only; another index is ignored.
    if (index == 0 || index == 1) executeJSCodeInWebview("setTabIndex(" + std::to_string(index) + ")");
}

void NUV_BaseWebViewController::webViewDidFailLoadWithError(ui::WebView&, const platform::Error&) { stopActivity(); }

void NUV_BaseWebViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    auto offset = scrollView.contentOffset();
    // Removes the pull past the top edge: an offset of (0, -30) becomes (0, 0), while the
    // horizontal part is kept. Should setting the offset trigger this callback again, y is then 0
    // and it ends there.
    if (offset.y < 0) scrollView.setContentOffset({offset.x, 0}, false);
}

void NUV_BaseWebViewController::naviveItemCustom() {
    auto back = ui::Button::buttonWithType(ui::ButtonType::Custom);
    back->setFrame({0, 0, 40, scaled(40)});
    back->setImage(platform::Image::named("navigationBack"), ui::ControlStateNormal);
    back->sendSubviewToBack(back->imageView().get());
    // Equal and opposite insets move the arrow 16 points left without resizing it, while the
    // button keeps its 40-point touch width.
    back->setImageEdgeInsets({0, -16, 0, 16});
    std::weak_ptr<NUV_BaseWebViewController> weak = sharedAs<NUV_BaseWebViewController>();
    back->addAction(
        [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = weak.lock()) self->navItemClickBack(&sender);
        },
        ui::ControlEventTouchUpInside);

    closeBnt_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // The back button is 40 wide, so close starts at 40 + 4 = 44.
    closeBnt_->setFrame({back->frame().size.width + 4, 0, 40, 44});
    closeBnt_->setTitle(std::string("关闭"), ui::ControlStateNormal);
    closeBnt_->setTitleColor(platform::Color::blackColor(), ui::ControlStateNormal);
    closeBnt_->setTitleColor(NUV_Skin::color("NavigationBar_Color_LeftBack"), ui::ControlStateHighlighted);
    closeBnt_->addAction(
        [weak](ui::Control& sender, const ui::Event*) {
            // The cast is valid because this action is attached only to closeBnt_, which is a
            // ui::Button.
            if (auto self = weak.lock()) self->closeBntAction(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);

    const bool history = baseWebView_ && baseWebView_->canGoBack();
    closeBnt_->setHidden(!history);
    std::vector<std::shared_ptr<ui::BarButtonItem>> items{ui::BarButtonItem::createWithCustomView(back)};
    // The item list is replaced as a whole, so close disappears once the page is back at the start
    // of its history.
    if (history) items.push_back(ui::BarButtonItem::createWithCustomView(closeBnt_));
    navigationItem()->setLeftBarButtonItems(items);
}

void NUV_BaseWebViewController::navItemClickBack(platform::Object*) {
    platform::NotificationCenter::defaultCenter().post(kHideOrShowActionAlertView, nullptr,
                                                       platform::Value(platform::ValueDictionary{{"back", "YES"}}));
    // Steps back inside the page only for a remote address with history. Local pages and the quiz
    // screen leave at once, even when the web view could go back.
    if (baseWebView_ && baseWebView_->canGoBack() && functionCode != "NUV_STOCK_QUIZ" && !urlPath.empty())
        baseWebView_->goBack();
    else if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    // Runs after a pop as well as after a step back. titleBarShared is static, so this line reads
    // no member of a screen that was just popped.
    titleBarShared().titleMode = 0;
}

// Leaves the screen in one step however long the page history is, unlike navItemClickBack, which
// may first walk back through it.
void NUV_BaseWebViewController::closeBntAction(ui::Button&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void NUV_BaseWebViewController::setNavRightItem() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 40, scaled(40)});
    button->setImage(platform::Image::named("trademmjh"), ui::ControlStateNormal);
    button->sendSubviewToBack(button->imageView().get());
    std::weak_ptr<NUV_BaseWebViewController> weak = sharedAs<NUV_BaseWebViewController>();
    button->addAction(
        [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = weak.lock()) self->mmjhNavClick(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

// The page decides what the tap does through its own onRightClick function; the result is not used
// here.
void NUV_BaseWebViewController::mmjhNavClick(ui::Button&) { executeJSCodeInWebview("onRightClick()"); }

NUV_BaseWebViewController::TitleBarShared& NUV_BaseWebViewController::titleBarShared() {
    // A type local to this function serves as the key into the launch scope, so other code cannot
    // name it and the state is reached only through titleBarShared. The returned reference points
    // into an object the scope owns.
    struct Holder {
        TitleBarShared shared;
    };
    return platform::LaunchScope::shared<Holder>()->shared;
}
