/*
 * Shows a stock's company-data page in a web view, hidden at first and loaded a second time before
 * it is revealed. loadFinishIndex counts finished loads and failTime counts retries; together they
 * decide whether a load event starts another load or unhides the view. The skin theme and the
 * stock reach the page as scripts, run after each finished load. In the other direction, a command
 * from the page arrives in JSCallNativeMethod and pushes a second-level screen.
 */
#include "f10/NUV_FSNewsF10ViewController.h"

#include "f10/F10Page.h"
#include "f10/NUV_FSNewsF10SubViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "news/data/NUV_NewsBaseRrequest.h"
#include "platform/graphics/Font.h"
#include "platform/network/URLCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>
#include <set>

APP_REGISTER_CLASS(NUV_FSNewsF10ViewController);

namespace ui = platform::ui;

NUV_FSNewsF10ViewController::~NUV_FSNewsF10ViewController() {
    // The page's own replies go; the cookies stay, as the other web screens' sessions need them.
    auto& cache = platform::URLCache::shared();
    cache.setDiskCapacity(0);
    cache.setMemoryCapacity(0);
    cache.removeAllCachedResponses();
}

// The first matching test wins, and marketCode is looked at only when the type is in neither of
// the first two sets: type "4" with market "5" gives jjhome.html, while an unlisted type with
// market "5" gives gghome.html. A null info counts as an empty type and ends at home.html.
std::string NUV_FSNewsF10ViewController::homePage(const NUV_FSNewsStockInfo* info) {
    static const std::set<std::string> funds = {"4", "1028", "1029"};
    static const std::set<std::string> neeq = {"0", "513", "514", "515", "516", "526", "527", "528", "512"};
    static const std::set<std::string> hongKong = {"517", "529", "257"};
    const std::string type = info ? info->stockType : "";
    if (funds.count(type)) return "f10/home/jjhome.html";
    if (neeq.count(type)) return "f10/home/sbhome.html";
    if (hongKong.count(type) || (info && info->marketCode == "5")) return "f10/home/gghome.html";
    return "f10/home/home.html";
}

void NUV_FSNewsF10ViewController::viewDidLoad() {
    // Set ahead of loadF10Page, which reads it.
    fileName = f10_page::kPageFolder + homePage(stockInfo.get());
    NUV_BaseWebViewController::viewDidLoad();
    loadF10Page();
    if (baseWebView_) {
        auto frame = baseWebView_->frame();
        frame.size.height += kWebViewExtraHeight;
        baseWebView_->setFrame(frame);
        baseWebView_->setHidden(true);
    }
    addNavigationTitle();
    // Zeroed after the load was requested, which relies on its finish or failure being reported
    // later and not from inside loadPage.
    loadFinishIndex = 0;
    failTime = 0;
    bShowRefreshItem = true;
}

void NUV_FSNewsF10ViewController::loadF10Page() {
    if (baseWebView_) f10_page::loadPage(*baseWebView_, fileName);
}

void NUV_FSNewsF10ViewController::addNavigationTitle() {
    navigationTitleLabel_ = ui::Label::create(platform::Rect(0, 0, 100, 44));
    navigationTitleLabel_->setBackgroundColor(platform::Color::clearColor());
    const double size = design_scale::scaled(18);
    navigationTitleLabel_->setFont(
        platform::Font::named("PingFangSC-Medium", size).value_or(platform::Font::systemFont(size)));
    navigationTitleLabel_->setTextAlignment(platform::TextAlignment::Center);
    UQ_Skin::setUq_textColorCollector(*navigationTitleLabel_,
                                      UQ_SkinCollector::colorCollector("NavigationBar_Title_Color"));
    navigationTitleLabel_->setText("(" + (stockInfo ? stockInfo->stockName : std::string()) + ")F10");
    // A name of four characters already needs more than the label's 100 points: the label grows to its text, as a
    // title view with its own size does on the phone, inside the room the back button and the refresh item leave.
    const double room = ui::Screen::main().bounds().size.width - 2 * kTitleSideRoom;
    const double fitted = navigationTitleLabel_->sizeThatFits({room, 44}).width;
    // On a screen 375 points wide the room is 375 - 140 = 235: a text of 60 gets 100, one of 132.4
    // gets 133 and one of 300 gets 235. std::clamp needs the room to be at least 100, so a screen
    // of at least 240.
    navigationTitleLabel_->setBounds(platform::Rect(0, 0, std::clamp(std::ceil(fitted), 100.0, room), 44));
    navigationItem()->setTitleView(navigationTitleLabel_);
}

void NUV_FSNewsF10ViewController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    executeJSCodeInWebview(f10_page::themeScript(false));
    // The first finish (0 to 1) only starts the second load and leaves the view hidden; the second
    // (1 to 2) and later ones show it.
    if (++loadFinishIndex == 1) {
        loadF10Page();
    } else {
        webView.setHidden(false);
        isLoadFinish = true;
    }
    webView.scrollView()->setScrollEnabled(true);
    executeJSCodeInWebview(f10_page::serviceInfoScript(stockInfo.get(), NUV_NewsBaseRrequest::kNewsMainFun, false));
    f10_page::writeWebKitDefaults();
}

void NUV_FSNewsF10ViewController::webViewDidFailLoadWithError(ui::WebView& webView, const platform::Error& error) {
    // With a limit of 3, failures one to three each load again and the fourth shows the view as it
    // is. A finished load does not reset failTime, so both loads share the three retries.
    if (loadFinishIndex > 1 || failTime >= kMaximumReloads) {
        webView.setHidden(false);
    } else {
        ++failTime;
        loadF10Page();
    }
    NUV_BaseWebViewController::webViewDidFailLoadWithError(webView, error);
}

void NUV_FSNewsF10ViewController::handMovementRefresh() {
    // isLoadFinish is still false when the view was shown because the retries ran out, so a
    // refresh then loads the page afresh instead of sending a script to it.
    if (!isLoadFinish)
        loadF10Page();
    else
        executeJSCodeInWebview(f10_page::serviceInfoScript(stockInfo.get(), NUV_NewsBaseRrequest::kNewsMainFun, false));
}

// Works through the given screen's navigation controller, so a screen other than this one can use
// it too.
void NUV_FSNewsF10ViewController::switchWebView(ui::ViewController& from, const std::vector<std::string>& parameters) {
    if (parameters.empty()) return;
    auto path = f10_page::pagePath(parameters[0]);
    auto navigation = from.navigationController();
    if (!path || !navigation) return;
    auto sub = NUV_FSNewsF10SubViewController::create();
    // Given before the push, so the screen has its page by the time its view loads.
    sub->fileName = *path;
    sub->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(sub, true);
}

void NUV_FSNewsF10ViewController::JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) {
    if (name == kSwitchWebViewCommand) switchWebView(*this, parameters);
}

bool NUV_FSNewsF10ViewController::isScreenCommand(const std::string& name) const {
    return name == kSwitchWebViewCommand;
}
