#include "news/detail/NewsTemplatePage.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "net/NUV_ServerManager.h"
#include "net/request_library/NUV_NetworkConfig.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/detail/NUV_PDFReaderViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/FileURL.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBridge.h"
#include "quote.pb.h"
#include "shell/StockDetailOpener.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "web/UIWebView+clean.h"
#include "widgets/NUV_NetRelaodPlaceHolderView.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kWebKitCacheModel = "WebKitCacheModelPreferenceKey";
constexpr const char* kWebKitDiskImageCache = "WebKitDiskImageCacheEnabled";
constexpr const char* kWebKitOfflineCache = "WebKitOfflineWebApplicationCacheEnabled";
constexpr double kFailureGrowth = 52;
constexpr double kLocalPageTimeout = 60;
constexpr int64_t kNewsMainFun = 6;

std::string dayFlag(bool night) { return night ? "0" : "1"; }

// The news station's address, ending in "/".
std::string newsStationBase() {
    auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(kNewsMainFun);
    return base && !base->empty() ? *base : NUV_NetworkConfig::sharedInstance()->golbalBaseURL();
}

} // namespace

NewsTemplatePage::NewsTemplatePage() = default;

NewsTemplatePage::~NewsTemplatePage() {
    // The bridge goes before the view it stands in front of.
    bridge_.reset();
    if (webView_) clean::cleanForDealloc(*webView_);
}

std::string NewsTemplatePage::defaultHTMLTemplateFilePath() {
    return platform::Bundle::main()->bundlePath() + "/" + kTemplatePath;
}

platform::Rect NewsTemplatePage::webViewFrame() { return view()->bounds(); }

const std::shared_ptr<ui::WebView>& NewsTemplatePage::webView() {
    if (!webView_) {
        webView_ = ui::WebView::create(webViewFrame());
        webView_->setOpaque(false);
        webView_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(sharedAs<NewsTemplatePage>()));
        webView_->scrollView()->setShowsHorizontalScrollIndicator(false);
    }
    return webView_;
}

void NewsTemplatePage::runScript(const std::string& script) {
    if (webView_) webView_->stringByEvaluatingJavaScriptFromString(script);
}

std::string NewsTemplatePage::htmlStringFromData(const NUV_NewsDetailModel& model) const {
    auto html = platform::files::readText(defaultHTMLTemplateFilePath());
    return handleHTMLString(html.value_or(""), model, isNoPictureMode);
}

void NewsTemplatePage::loadDocumentHtmlFile(const std::string& path) {
    platform::URLRequest request(platform::fileURLString(NUV_FileHandle::nuv_getMainbundlePathWithFileName(path)),
                                 kLocalPageTimeout);
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    webView()->loadRequest(request);
}

// Theme and the calls after a load.

void NewsTemplatePage::webViewUpdateNightMode(bool night) {
    runScript("onNightModeSwitch(" + dayFlag(night) + ")");
    paintPageBackground(night);
}

void NewsTemplatePage::paintPageBackground(bool) {
    // Not on the web view's scroll view: the page's frames are the web view's own layer, below it, and a colour
    // there would hide them.
    auto background = UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_Color_CollectionBackground",
                                                                      UQ_SkinResolverTypeColor);
    UQ_Skin::setUq_backgroundColorCollector(*webView(), background);
    UQ_Skin::setUq_backgroundColorCollector(*view(), background);
}

void NewsTemplatePage::createView(const platform::Rect& frame) {
    NUV_NewsBaseViewController::createView(frame);
    if (!bFirstCreateView_ && webView_) webViewUpdateNightMode(NUV_Skin::skinType() == 1);
}

void NewsTemplatePage::configDefaultTheme() { webViewUpdateNightMode(NUV_NewsNightThemeManager::isNightMode()); }

void NewsTemplatePage::configGloablTheme() {
    runScript("onWebviewInit(" + dayFlag(NUV_NewsNightThemeManager::isNightMode()) + ", " +
              (NUV_NewsNightThemeManager::isBigFontMode() ? "1" : "0") + ")");
}

void NewsTemplatePage::webViewUpdateContentPDF() {
    if (!dataModel || dataModel->pdfUrl.value_or("").empty()) return;
    bool hasBody = dataModel->news && !dataModel->news->body.value_or("").empty();
    runScript(std::string("setPDF(") + (hasBody ? "1" : "0") + ")");
}

void NewsTemplatePage::setCollectStateOnLoad(bool collected) {
    currentCollectState = firstCollectState = collected;
    runScript(std::string("setIsCollected(") + platform::scriptLiteral(collected ? "1" : "0") + ")");
}

void NewsTemplatePage::writeWebCacheDefaults() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kWebKitCacheModel, platform::Value(0));
    defaults.set(kWebKitDiskImageCache, platform::Value(false));
    defaults.set(kWebKitOfflineCache, platform::Value(false));
    defaults.synchronize();
}

// Failures.

void NewsTemplatePage::resetWebViewHeight() {
    auto frame = webView()->frame();
    frame.size.height += kFailureGrowth;
    webView_->setFrame(frame);
}

void NewsTemplatePage::addPlaceHolder() {
    // The spinner of the first load goes with the failure, whatever shows instead.
    hiddenLoadingActivityIndicatorView();
    if (canReachNetwork() || view()->viewWithTag(kNoWifiViewTag)) return;
    if (auto placeholder = noWifiView()) {
        placeholder->setFrame(view()->bounds());
        view()->addSubview(placeholder);
    }
    showNoNetworkPlacard();
}

void NewsTemplatePage::removePlaceHolder() {
    if (auto placeholder = view()->viewWithTag(kNoWifiViewTag)) placeholder->removeFromSuperview();
    showNoNetworkPlacard();
}

// Messages of the page.

void NewsTemplatePage::configJSBridge(const std::string& pageURL) {
    bridge_ = ui::WebViewBridge::bridgeForWebView(
        webView(), std::static_pointer_cast<ui::WebViewDelegate>(sharedAs<NewsTemplatePage>()), pageURL);
    std::weak_ptr<NewsTemplatePage> weak = sharedAs<NewsTemplatePage>();
    auto handle = [weak](void (NewsTemplatePage::*action)(const platform::Value&)) {
        return [weak, action](const platform::Value& data, const ui::WebViewBridge::Reply&) {
            if (auto self = weak.lock()) ((*self).*action)(data);
        };
    };
    bridge_->registerHandler(kImageClicked, handle(&NewsTemplatePage::onAlbumImageClickWithData));
    bridge_->registerHandler(kVideoClicked, handle(&NewsTemplatePage::onVedioImageClickWithData));
    bridge_->registerHandler(kLinkClicked, handle(&NewsTemplatePage::onlinkStingClickdWithData));
    bridge_->registerHandler(kPDFClicked, [weak](const platform::Value&, const ui::WebViewBridge::Reply&) {
        auto self = weak.lock();
        if (self && self->dataModel) self->onPDFClickWithUrlString(self->dataModel->pdfUrl.value_or(""));
    });
    bridge_->registerHandler(kCollect, [weak](const platform::Value& data, const ui::WebViewBridge::Reply&) {
        if (auto self = weak.lock()) self->postCollectedStatusWith(data.isString() ? data.asString() : "");
    });
}

void NewsTemplatePage::onlinkStingClickdWithData(const platform::Value& data) {
    const std::string stockId = data["stockId"].asString();
    if (data["linkType"].asString() != "toStockDetail" || stockId.empty()) return;
    auto underscore = stockId.find('_');
    // The page sends the code, "_" and the market: anything else names no stock.
    if (underscore == std::string::npos) return;
    jumpToFSViewControllerWithType(data["stockType"].asString(), stockId.substr(0, underscore),
                                   stockId.substr(underscore + 1));
}

void NewsTemplatePage::jumpToFSViewControllerWithType(const std::string& type, const std::string& code,
                                                      const std::string& market) {
    auto record = std::make_shared<protobuf::stock_details_data>();
    record->set_stock_code(code);
    record->set_marketid(int32_t(platform::text::integerValue(market)));
    record->set_wtype(int32_t(platform::text::integerValue(type)));
    StockDetailOpener::open(navigationController().get(), {.stock = record});
}

void NewsTemplatePage::onPDFClickWithUrlString(const std::string& address) {
    std::string url = address;
    if (!url.starts_with("http")) url = newsStationBase() + "api/news20pdf/" + address;
    auto reader = NUV_PDFReaderViewController::create();
    reader->setPdfUrl(url);
    reader->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(reader, true);
}

void NewsTemplatePage::postCollectedStatusWith(const std::string& state) {
    if (state == "1")
        currentCollectState = true;
    else if (state == "0")
        currentCollectState = false;
}
