#include "f10/NUV_FSNewsCapitalViewController.h"

#include "f10/F10Page.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "news/data/NUV_NewsBaseRrequest.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/network/URLCache.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "skin/NUV_Skin.h"

#include <algorithm>

APP_REGISTER_CLASS(NUV_FSNewsCapitalViewController);

namespace ui = platform::ui;

namespace {

constexpr const char* kGotoBlockCommand = "gotoBlock";
constexpr const char* kResizeWebViewCommand = "resizeWebView";
constexpr double kMeasureDelay = 0.1;

void setHeight(ui::View& view, double height) {
    auto frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

} // namespace

NUV_FSNewsCapitalViewController::~NUV_FSNewsCapitalViewController() {
    auto& cache = platform::URLCache::shared();
    cache.removeAllCachedResponses();
    cache.setDiskCapacity(0);
    cache.setMemoryCapacity(0);
}

void NUV_FSNewsCapitalViewController::viewDidLoad() {
    fileName = std::string(f10_page::kPageFolder) + kPage;
    NUV_BaseWebViewController::viewDidLoad();
    if (baseWebView_) {
        f10_page::loadPage(*baseWebView_, fileName);
        baseWebView_->scrollView()->setScrollEnabled(false);
        setHeight(*baseWebView_, baseWebView_->frame().size.height + kWebViewExtraHeight);
        baseWebView_->setHidden(true);
    }
    bNeedReresh = true;
}

void NUV_FSNewsCapitalViewController::createView(const platform::Rect& frame) {
    NUV_BaseWebViewController::createView(frame);
    executeJSCodeInWebview(f10_page::themeScript(true));
}

void NUV_FSNewsCapitalViewController::viewWillAppear(bool animated) {
    NUV_BaseWebViewController::viewWillAppear(animated);
    if (auto color = NUV_Skin::color("Hangqing_zixun_backgroundColor")) view()->setBackgroundColor(*color);
}

void NUV_FSNewsCapitalViewController::viewDidAppear(bool animated) {
    NUV_BaseWebViewController::viewDidAppear(animated);
    calculateContentHeightWithFlodState(false);
    f10_page::writeWebKitDefaults();
}

void NUV_FSNewsCapitalViewController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    if (bNeedReresh) passCapitalInfoToHtml();
    std::weak_ptr<NUV_FSNewsCapitalViewController> weak = sharedAs<NUV_FSNewsCapitalViewController>();
    platform::RunLoop::main().postDelayed(kMeasureDelay, [weak] {
        if (auto self = weak.lock()) self->calculateContentHeightWithFlodState(false);
    });
    executeJSCodeInWebview(f10_page::themeScript(true));
    f10_page::writeWebKitDefaults();
    webView.setHidden(false);
}

void NUV_FSNewsCapitalViewController::passCapitalInfoToHtml() {
    // The capital-flow file lives on the news station, beside the F10 files.
    executeJSCodeInWebview(f10_page::serviceInfoScript(stockInfo.get(), NUV_NewsBaseRrequest::kNewsMainFun, true));
    bNeedReresh = false;
}

void NUV_FSNewsCapitalViewController::calculateContentHeightWithFlodState(bool folded) {
    // A page still loading has nothing to measure, and resizing it then can keep its load from ending; the
    // measurement after the load follows.
    if (!baseWebView_ || baseWebView_->loading()) return;
    auto& web = *baseWebView_;
    setHeight(web, 1);
    const double fitted = f10_page::fittedHeight(web);
    const double h = fitted + (folded ? kFoldedPadding : kUnfoldedPadding);
    capitalContentHeight = h;
    setHeight(web, h);
    callBackWithHeight(h);
}

void NUV_FSNewsCapitalViewController::callBackWithHeight(double height) {
    if (!heightBlock) return;
    const double h = std::max(height + kBarsHeight, kMinimumHeight);
    setHeight(*view(), h);
    heightBlock(h);
}

void NUV_FSNewsCapitalViewController::jumpToFSViewControllerWithParameters(const std::vector<std::string>& parameters) {
    auto navigation = navigationController();
    if (parameters.size() < 5 || !navigation) return;
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    list->setStockListData(platform::text::integerValue(parameters[2]), platform::text::integerValue(parameters[3]),
                           kSectorSortType, kSectorSortDirection, 0, parameters[1]);
    list->setTitle(parameters[4]);
    list->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(list, true);
}

void NUV_FSNewsCapitalViewController::JSCallNativeMethod(const std::string& name,
                                                         std::vector<std::string>& parameters) {
    if (name == kGotoBlockCommand)
        jumpToFSViewControllerWithParameters(parameters);
    else if (name == kResizeWebViewCommand && !parameters.empty())
        calculateContentHeightWithFlodState(parameters[0] == "0");
}

bool NUV_FSNewsCapitalViewController::isScreenCommand(const std::string& name) const {
    return name == kGotoBlockCommand || name == kResizeWebViewCommand;
}
