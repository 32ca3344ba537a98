/*
 * Builds the trade tabs' page paths, makes a loaded screen the timer manager's delegate, and
 * steers a web screen through its file name, refresh flag and script calls.
 */
#include "web/NUV_BaseTradeViewController.h"

#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_TimerManager.h"
#include "web/NUV_TradeEntrace.h"

void NUV_BaseTradeViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    NUV_TimerManager::getInstance()->delegate = sharedAs<NUV_BaseTradeViewController>();
}

void NUV_BaseTradeViewController::NUV_TimerManagerTimeout(const std::string&) {}

// Kind "ptjy" gives the views folder plus "ptjy/home/ptjy_index.html" when logged in, else
// "ptjy/home/ptjy_header.html".
std::string NUV_BaseTradeViewController::tradeHomePage(const std::string& kind, bool loggedIn) {
    return std::string(NUV_TradeEntrace::kTradeViewsFolder) + kind + "/home/" + kind +
           (loggedIn ? "_index.html" : "_header.html");
}

void NUV_BaseTradeViewController::showPage(NUV_BaseWebViewController& screen, const std::string& page) {
    // An unchanged page returns early, leaving the refresh flag as it was.
    if (screen.fileName == page) return;
    screen.fileName = page;
    screen.bNeedRefresh = true;
}

void NUV_BaseTradeViewController::runTimeoutHandler(NUV_BaseWebViewController& screen, const std::string& timerName) {
    // Only the two trade timers' names reach here.
    screen.executeJSCodeInWebview("TimeoutHandler('" + timerName + "')");
}
