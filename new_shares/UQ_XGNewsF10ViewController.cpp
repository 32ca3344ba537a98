/*
 * Loads one of two shipped pages into a web view and keeps that view as tall as its content, with
 * its own scrolling off. Loading starts through reloadWebView, or directly through
 * handLoadWebView; when it finishes, the page gets its data by script and is measured several
 * times. Each measurement goes through calculateContentHeight and callBackWithHeight, which resize
 * the web view and then the outer view. bVisible_ holds back only the report to the owner, not the
 * resizing.
 */
#include "new_shares/UQ_XGNewsF10ViewController.h"

#include "f10/F10Page.h"
#include "f10/NUV_FSNewsF10ViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "news/data/NUV_NewsBaseRrequest.h"
#include "platform/network/URLCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

APP_REGISTER_CLASS(UQ_XGNewsF10ViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {
constexpr const char* kLogCommand = "log";
}

UQ_XGNewsF10ViewController::~UQ_XGNewsF10ViewController() {
    auto& cache = platform::URLCache::shared();
    cache.removeAllCachedResponses();
    cache.setDiskCapacity(0);
    cache.setMemoryCapacity(0);
}

void UQ_XGNewsF10ViewController::initWithFuntype(const std::string& type,
                                                 const std::shared_ptr<NUV_FSNewsStockInfo>& info, double height) {
    NUV_BaseWebViewController::init();
    f10Type = type;
    stockInfo = info;
    capitalContentHeight = height;
    timeCount_ = 0;
}

std::string UQ_XGNewsF10ViewController::pageOfType(const std::string& type) {
    if (type == "zl") return "f10/home/xghome.html";
    if (type == "cw") return "f10/xg/cwbb.html";
    return "";
}

// fileName is set before the base class runs its setup; a type that pageOfType does not map leaves
// it as it was. The height passed at creation holds until the first measurement replaces it.
void UQ_XGNewsF10ViewController::viewDidLoad() {
    const std::string page = pageOfType(f10Type);
    if (!page.empty()) fileName = f10_page::kPageFolder + page;
    NUV_BaseWebViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(*view(), UQ_SkinCollector::colorCollector("FSKLine_Background_Color"));
    addNavigationTitle();
    auto frame = view()->frame();
    frame.size.height = capitalContentHeight;
    view()->setFrame(frame);
    if (baseWebView_) {
        baseWebView_->scrollView()->setScrollEnabled(false);
        baseWebView_->setFrame({frame.origin.x, -scaled(5), frame.size.width, capitalContentHeight});
    }
}

void UQ_XGNewsF10ViewController::addNavigationTitle() {
    auto title = ui::Label::create(platform::Rect(0, 0, 100, 44));
    title->setBackgroundColor(platform::Color::clearColor());
    title->setFont(platform::Font::systemFont(18));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setTextColor(platform::Color::whiteColor());
    title->setText("(" + (stockInfo ? stockInfo->stockName : std::string()) + ")F10");
    navigationItem()->setTitleView(title);
}

void UQ_XGNewsF10ViewController::loadDocumentHtmlFile(const std::string& relativePath) {
    if (baseWebView_ && !relativePath.empty()) f10_page::loadPage(*baseWebView_, relativePath);
}

// Acts once: the first call opens the gate for height reports, and later calls return at once, so
// showing the tab again does not reload the page. The weak pointer lets the page be destroyed
// during the delay; the pending load then does nothing.
void UQ_XGNewsF10ViewController::reloadWebView() {
    if (bVisible_) return;
    bVisible_ = true;
    std::weak_ptr<UQ_XGNewsF10ViewController> weak = sharedAs<UQ_XGNewsF10ViewController>();
    platform::RunLoop::main().postDelayed(kShowReloadDelay, [weak] {
        if (auto self = weak.lock()) self->handLoadWebView();
    });
}

void UQ_XGNewsF10ViewController::handLoadWebView() {
    if (!fileName.empty()) loadDocumentHtmlFile(fileName);
}

void UQ_XGNewsF10ViewController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    passF10DataInfoToHtml();
    calculateContentHeight();
    f10_page::writeWebKitDefaults();
}

void UQ_XGNewsF10ViewController::passF10DataInfoToHtml() {
    executeJSCodeInWebview(f10_page::serviceInfoScript(stockInfo.get(), NUV_NewsBaseRrequest::kNewsMainFun, true));
    // A load that finishes while a series is running sends its data but joins that series instead
    // of starting a second one.
    if (timer_) return;
    // The timer keeps the page alive until its third tick, as the page may still grow meanwhile.
    auto self = sharedAs<UQ_XGNewsF10ViewController>();
    timer_ = platform::RunLoop::main().scheduleTimer(kMeasureInterval, true,
                                                     [self](platform::Timer&) { self->timeAction(); });
    timer_->fire();
}

// Ticks count 1, 2, 3; the third stops the timer, which ends its hold on the page, and zeroes the
// count so that a later load can run a new series.
void UQ_XGNewsF10ViewController::timeAction() {
    ++timeCount_;
    calculateContentHeight();
    if (timeCount_ >= kMeasureTicks && timer_) {
        timer_->invalidate();
        timer_.reset();
        timeCount_ = 0;
    }
}

void UQ_XGNewsF10ViewController::calculateContentHeight() {
    if (!baseWebView_) return;
    const double height = f10_page::fittedHeight(*baseWebView_);
    auto frame = baseWebView_->frame();
    frame.size.height = height;
    baseWebView_->setFrame(frame);
    capitalContentHeight = height;
    callBackWithHeight(height);
}

// The 20 goes only to the outer view and the report: content measured at 700 gives a 700 web view,
// a 720 view and a reported 720, while capitalContentHeight stays 700. Without a block nothing is
// resized here.
void UQ_XGNewsF10ViewController::callBackWithHeight(double height) {
    if (!heightBlock) return;
    auto frame = view()->frame();
    frame.size.height = height + 20;
    view()->setFrame(frame);
    if (bVisible_) heightBlock(height + 20);
}

void UQ_XGNewsF10ViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    if (name == NUV_FSNewsF10ViewController::kSwitchWebViewCommand)
        NUV_FSNewsF10ViewController::switchWebView(*this, parameters);
}

bool UQ_XGNewsF10ViewController::isScreenCommand(const std::string& name) const {
    // The log command is recognised here, though JSCallNativeMethod does nothing with it.
    return name == NUV_FSNewsF10ViewController::kSwitchWebViewCommand || name == kLogCommand;
}
