/*
 * Runs the asset page's web view and ties three flows together. The load's end or failure closes
 * the pull-down refresh. A change in the page's content size resizes the web view and then tells
 * the delegate. Navigations pass through webViewShouldStartLoadWithRequest, which routes page
 * commands to the command table and lets other requests load. Delegate, header and screen are held
 * weakly, so each use locks them first and skips its step when they are gone.
 */
#include "me/MeAssetPanel.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "me/TavAccountTopView.h"
#include "me/TavAssetContainerView.h"
#include "platform/core/Text.h"
#include "platform/network/FileURL.h"
#include "platform/network/URL.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/TavServiceHallWebController.h"

#include <filesystem>

namespace ui = platform::ui;

namespace {
// A local page is given the time a local file needs, not a network's.
constexpr double kLocalPageTimeout = 10;
} // namespace

void MeAssetPanel::init(double top, double width) {
    assetBGView_ = TavAssetContainerView::create(platform::Rect(0, top, width, kInitialHeight), platform::Value());
    assetBGView_->setClipsToBounds(true);

    assetWebView_ = ui::WebView::create(platform::Rect(kSideInset, 0, width - 2 * kSideInset, kInitialHeight));
    assetWebView_->setOpaque(false);
    assetWebView_->setDelegate(sharedAs<MeAssetPanel>());
    if (auto background = NUV_Skin::color("General_View_BG_Color")) assetWebView_->setBackgroundColor(*background);
    const auto& scroll = assetWebView_->scrollView();
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setScrollEnabled(false);
    scroll->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    // Content size changes reported here drive the view's height.
    scroll->addScrollObserver(sharedAs<MeAssetPanel>());
    observing_ = true;
    assetBGView_->addSubview(assetWebView_);
    // Loading comes last, when the delegate and the observer are already in place to hear about
    // it.
    configAssetWebView();
}

MeAssetPanel::~MeAssetPanel() {
    // The flag is false after stopObserving, so the observer is not removed twice.
    if (observing_ && assetWebView_) assetWebView_->scrollView()->removeScrollObserver(this);
}

double MeAssetPanel::assetHeight() const { return assetWebView_->frame().size.height; }

std::optional<std::string> MeAssetPanel::assetPagePath() const {
    return NUV_BaseWebViewController::packageFilePath(kAssetPage);
}

void MeAssetPanel::configAssetWebView() {
    auto path = assetPagePath();
    if (!path) return;
    platform::URLRequest request(platform::fileURLString(*path), kLocalPageTimeout);
    // Bypassing the cache makes a page file replaced under the same path take effect at the next
    // load.
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    assetWebView_->loadRequest(request);
}

void MeAssetPanel::reloadAssetWebURL() {
    assetWebView_->stringByEvaluatingJavaScriptFromString(kRefreshScript);
    endRefreshing();
}

// A repeated call does nothing. Clearing the delegate as well cuts off load results and page
// commands, not just height changes.
void MeAssetPanel::stopObserving() {
    if (!observing_) return;
    observing_ = false;
    assetWebView_->scrollView()->removeScrollObserver(this);
    assetWebView_->setDelegate({});
}

void MeAssetPanel::endRefreshing() {
    if (auto d = delegate.lock()) d->assetPanelEndRefreshing();
}

// Compares file paths, not address texts: percent escapes are decoded and both sides normalised,
// so "/a/./b.html" matches "/a/b.html". The comparison is purely lexical and does not resolve
// symbolic links. An address that is missing, unparsable or not a file address counts as another
// page.
bool MeAssetPanel::showsAssetPage(const std::optional<std::string>& documentURL) const {
    if (!documentURL) return false;
    auto url = platform::URL::parse(*documentURL);
    if (!url || url->scheme() != "file") return false;
    auto shown = platform::text::percentDecode(url->path());
    auto page = assetPagePath();
    if (!shown || !page) return false;
    return std::filesystem::path(*shown).lexically_normal() == std::filesystem::path(*page).lexically_normal();
}

// A command is never a page to load, so the answer is false whether or not it was run; any other
// request gets true and proceeds.
bool MeAssetPanel::webViewShouldStartLoadWithRequest(ui::WebView& webView, const platform::URLRequest& request,
                                                     ui::WebViewNavigationType) {
    auto command = NUV_BaseWebViewController::nativeCommandFromURL(request.url);
    if (!command) return true;
    // Commands act on the header and push screens: only the app's own asset page may send them, and only while it
    // holds no frame of another document (the engine does not say which frame sent a command).
    const bool ownPage = showsAssetPage(request.mainDocumentURL) && webView.frameDocumentURLs().empty() &&
                         !webView.frameDocumentsOverflowed();
    if (ownPage) JSCallNativeMethod(command->name, command->parameters);
    return false;
}

const PageCommandTable<MeAssetPanel>& MeAssetPanel::commandTable() {
    using A = PageArity;
    // Built on the first call and shared by all panels, which is why the handlers capture nothing
    // and receive their panel as an argument.
    static const PageCommandTable<MeAssetPanel> table({
        {"showOrHidePersonalMessage", A::any(),
         [](MeAssetPanel& panel, PageCall& call) {
             UQ_BaiduManager::setBaiduEventWithLogString("account005", "眼睛");
             // Without a parameter the event is logged but the name stays as it is.
             if (call.size() == 0) return;
             // "1" shows the name again, "0" masks it.
             const bool show = platform::text::integerValue(call[0]) != 0;
             if (auto top = panel.topView.lock())
                 top->nameButton()->setTitle(show ? panel.userName : std::string(kMaskedName), ui::ControlStateNormal);
         }},
        {"openUrl", A::any(),
         [](MeAssetPanel& panel, PageCall&) {
             UQ_BaiduManager::setBaiduEventWithLogString("account002", "资产详情");
             panel.jumpToAssetDetailWebView();
         }},
        // The page starts its trade time-out here too; the panel has none.
        {"timerAction", A::any(), [](MeAssetPanel&, PageCall&) {}},
    });
    return table;
}

void MeAssetPanel::JSCallNativeMethod(const std::string& name, const std::vector<std::string>& parameters) {
    // Keeps the panel alive until dispatch returns, even if a handler causes its last owner to let
    // go.
    auto keep = shared_from_this();
    commandTable().dispatch(*this, name, parameters);
}

void MeAssetPanel::jumpToAssetDetailWebView() {
    auto owner = screen.lock();
    auto navigation = owner ? owner->navigationController() : nullptr;
    if (!navigation) return;
    auto detail = TavServiceHallWebController::create();
    detail->fileName = kDetailPage;
    detail->jsCommands_onLoad = {kDetailScript};
    // Has to be set before the push, which is when the navigation controller reads it.
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

void MeAssetPanel::webViewDidFinishLoad(ui::WebView&) { endRefreshing(); }

// A failure must end the refresh too, or the pull-down indicator would keep spinning.
void MeAssetPanel::webViewDidFailLoadWithError(ui::WebView&, const platform::Error&) { endRefreshing(); }

// The page's own height, up to the limit: a taller page keeps the last height it had below it.
void MeAssetPanel::scrollViewContentSizeDidChange(ui::ScrollView& scrollView) {
    const double height = scrollView.contentSize().height;
    // A height of 350 is taken; 0 or 400 leaves the frame alone and the delegate uncalled.
    if (height <= 0 || height >= kHeightLimit) return;
    auto frame = assetWebView_->frame();
    frame.size.height = height;
    assetWebView_->setFrame(frame);
    // Called after the frame is set, so assetHeight already returns the new value when the
    // delegate lays out again.
    if (auto d = delegate.lock()) d->assetPanelHeightDidChange();
}
