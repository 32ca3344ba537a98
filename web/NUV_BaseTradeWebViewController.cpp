/*
 * Hosts a trade web page in a native screen. The page calls commands, tradeCommandTable maps them
 * to handlers, and the handlers navigate, open other screens or answer by running script in the
 * page. Screens share one pending page address: switchWebView sets it, and a trade screen that
 * appears while it is set loads it instead of telling its page that the user came back.
 * viewDidLoad must have run before commands that open windows, since it creates the interface they
 * use. The address helpers near the end prepare links by adding identifiers and encoding tickets.
 */
#include "web/NUV_BaseTradeWebViewController.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NUV_GetIP.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/services/AccountOpeningKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "search/NUV_KeyWizManager.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "shell/StockDetailOpener.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TimerManager.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_NetWebViewController.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(NUV_BaseTradeWebViewController);

namespace ui = platform::ui;

namespace {

constexpr const char* kViews = NUV_TradeEntrace::kTradeViewsFolder;
constexpr const char* kHandlePageBack = "handlePageBack()";
constexpr const char* kNoStockFound = "未查询到该股票信息";
constexpr const char* kNewStockCalendarTitle = "新股日历";
constexpr const char* kOTCFunctionCode = "UQ_JY_OTC_RG";
constexpr const char* kOTCProductPage = "otc/rg/rg.html";
constexpr const char* kOTCHomePage = "otc/home/home.html";
constexpr const char* kTradeLoginPage = "ptjy/login/login.html";
constexpr const char* kIdentifierQuery = "appType=ios&accountMobileno=";
// Keys under which NUV_ServerManager looks up sites and addresses; they have to agree with the
// numbers used there.
constexpr int32_t kQuoteMainFun = 1;
constexpr int32_t kUserMainFun = 5;
constexpr int32_t kNewsMainFun = 6;
constexpr int32_t kTradeMainFun = 8888;

// Searching backwards from position 0 can match only at the start, so the rest of a long text is
// not scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Undoes a split from the given index on: {"1", "https", "rest"} from 1 gives "https:rest". An
// index at or past the end gives an empty text.
std::string joined(const std::vector<std::string>& parts, size_t from, const char* separator = ":") {
    std::string text;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i > from) text += separator;
        text += parts[i];
    }
    return text;
}

// Empty pieces are kept, so "a##b" split at "#" gives "a", "" and "b". The result has at least one
// piece, the whole text when the separator is absent, and callers read pieces[0] on that ground.
// The separator must not be empty, or the search would never advance.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        auto found = text.find(separator, start);
        pieces.push_back(text.substr(start, found == std::string::npos ? std::string::npos : found - start));
        if (found == std::string::npos) break;
        start = found + separator.size();
    }
    return pieces;
}

// The search goes on behind the inserted text. Otherwise replacing "%" by "%25" would find its own
// "%" again and never end.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The ticket's reserved characters, "%" first so that nothing is encoded twice.
std::string encodedTicket(std::string ticket) {
    // "a+b%" becomes "a+b%25" and then "a%2Bb%25". Were "+" replaced before "%", its "%2B" would
    // turn into "%252B".
    static const std::pair<const char*, const char*> kReplacements[] = {
        {"%", "%25"}, {"+", "%2B"}, {" ", "%20"}, {"/", "%2F"}, {"?", "%3F"}, {"&", "%26"}, {"=", "%3D"}, {"#", "%23"},
    };
    for (const auto& [from, to] : kReplacements) ticket = replacedAll(ticket, from, to);
    return ticket;
}

// Ticket data hands the device's identifier and address onward: only to https addresses.
bool mayReceiveDeviceData(const std::string& address) { return startsWith(address, "https://"); }

} // namespace

// One address for all trade web screens of a launch, returned by reference so that callers set and
// clear it in place. Empty means that no page is waiting.
std::string& NUV_BaseTradeWebViewController::pendingTradePage() {
    struct Holder {
        std::string page;
    };
    return platform::LaunchScope::shared<Holder>()->page;
}

// Lifecycle ---------------------------------------------------------------------------------------------------------

void NUV_BaseTradeWebViewController::viewDidLoad() {
    NUV_BaseWebViewController::viewDidLoad();
    bBackToHomePage_ = false;
    // A newly loaded screen opens its own page, so an address left waiting by another screen is
    // discarded here.
    pendingTradePage().clear();
    // Command handlers use interface_ without checking it, so it has to exist before the page can
    // call them.
    interface_ = NUV_WebInterface::create();
}

void NUV_BaseTradeWebViewController::createView(const platform::Rect& frame) {
    // Read before the base method runs, because afterwards a web view may exist and the first
    // creation could no longer be told from a later one.
    const bool first = bFirstCreateView_ && !baseWebView_;
    NUV_BaseWebViewController::createView(frame);
    if (!first) return;
    UQ_Skin::setUq_backgroundColorCollector(
        *view(), UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_Color_Background", 2));
    NUV_TradeEntrace::getInstance()->switchSkinType();
}

// The screen either loads the waiting page or, when it returns to a page it already shows, hands
// over the parameters again and tells the page that the user came back. The order matters: the
// frame is fitted and recorded before any keyboard can shift it.
void NUV_BaseTradeWebViewController::viewWillAppear(bool animated) {
    NUV_BaseWebViewController::viewWillAppear(animated);
    if (!baseWebView_) return;
    baseWebView_->scrollView()->setBounces(false);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(isShowLoginView);
    fitWebViewFrame();
    baseWebViewFrame_ = baseWebView_->frame();
    if (!pendingTradePage().empty()) {
        // Copied before clearing, since both lines work on the same shared string. passParameter
        // is not called on this path; webViewDidFinishLoad does so once the new page can hear it.
        fileName = pendingTradePage();
        pendingTradePage().clear();
        loadWebViewContent();
    } else {
        passParameter();
        executeJSCodeInWebview(kHandlePageBack);
    }
    // The notification centre holds the block until viewWillDisappear removes it; a weak pointer
    // keeps that from extending the screen's life.
    std::weak_ptr<NUV_BaseTradeWebViewController> weak = sharedAs<NUV_BaseTradeWebViewController>();
    keyboardStyleObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
        kNotificationUQKeyBoardViewChangeStyle, [weak](const platform::Notification& note) {
            if (auto self = weak.lock()) self->keyboardStyleChange(note.userInfo);
        });
}

// The fitting comes last so that it works on the frame the base layout has set.
void NUV_BaseTradeWebViewController::layoutWebView() {
    NUV_BaseWebViewController::layoutWebView();
    fitWebViewFrame();
}

// Sets the band's colour and the web view's resting frame for the three cases: tab bar kept, login
// view with hidden navigation bar, and pushed screen with the bar. It is called on appearing and
// after each layout.
void NUV_BaseTradeWebViewController::fitWebViewFrame() {
    if (!baseWebView_) return;
    // With the bar hidden the page's own header meets the status bar: the band takes the page's colour, not the
    // bar's.
    UQ_Skin::setUq_backgroundColorCollector(
        *view(), isShowLoginView
                     ? UQ_SkinCollector::colorCollector("HangQingStockList_viewBackground")
                     : UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_Color_Background", 2));
    // A screen that keeps the tab bar takes the frame of the base layout unchanged; it is recorded
    // all the same, for resetWebViewFrame.
    if (!hidesBottomBarWhenPushed()) {
        baseWebViewFrame_ = baseWebView_->frame();
        return;
    }
    const double screenHeight = ui::Screen::main().bounds().size.height;
    auto frame = baseWebView_->frame();
    if (isShowLoginView) {
        // The bar is hidden: the page starts below the status bar, whose height the screen decides.
        frame.origin.y = ui::Application::shared()->statusBarFrame().maxY();
        frame.size.height = screenHeight - frame.origin.y;
    } else {
        // Example for a notched screen 812 high with a status bar of 44: the height is 812 - 44 -
        // 44 - 34 = 690. In the login case above, the page would start at y = 44 and be 812 - 44 =
        // 768 high.
        frame.origin.y = 0;
        frame.size.height = screenHeight - layoutStatusBarHeight() - 44 - (notchedScreen() ? 34 : 0);
    }
    baseWebView_->setFrame(frame);
    baseWebViewFrame_ = frame;
}

void NUV_BaseTradeWebViewController::viewWillDisappear(bool animated) {
    NUV_BaseWebViewController::viewWillDisappear(animated);
    // The keyboard hangs in the window rather than in this view, so without this it would stay
    // over the next screen.
    hideKeyBoard();
    if (keyboardStyleObserver_) platform::NotificationCenter::defaultCenter().removeObserver(keyboardStyleObserver_);
    keyboardStyleObserver_.reset();
}

// After switchWebView's mode "2" the back button leads to the root instead of one screen back. The
// flag is used up by that one press, and the trade timer is restarted on both ways.
void NUV_BaseTradeWebViewController::navItemClickBack(platform::Object* sender) {
    if (!bBackToHomePage_) {
        NUV_BaseWebViewController::navItemClickBack(sender);
    } else {
        bBackToHomePage_ = false;
        if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
    }
    resetTradeTimer();
}

void NUV_BaseTradeWebViewController::resetTradeTimer() {
    // Screens without a timer name have no trade timer to restart.
    if (auto name = tradeTimerName()) NUV_TimerManager::getInstance()->resetTimeWithName(*name);
}

void NUV_BaseTradeWebViewController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    // A page that is still loading cannot take script calls, so the parameters follow each
    // finished load.
    passParameter();
}

// Loading and switching ---------------------------------------------------------------------------------------------

void NUV_BaseTradeWebViewController::reloadWebViewContentWithUrlStr(const std::string& path) {
    // An empty path leaves the current page in place; switchWebView counts on this after the
    // waiting address may have been taken by another screen.
    if (path.empty()) return;
    fileName = path;
    loadWebViewContent();
}

void NUV_BaseTradeWebViewController::backToPreviousView() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    // The pop does not pass through navItemClickBack, so the timer is restarted here as well, and
    // likewise in backToRootView.
    resetTradeTimer();
}

void NUV_BaseTradeWebViewController::backToRootView() {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
    resetTradeTimer();
}

// Nothing to pass at this level. It is called after each finished load and on each return to a
// page already loaded.
void NUV_BaseTradeWebViewController::passParameter() {}

// Tells the page which servers to use. The site lists go out only while needUpdate is true, which
// is the caller's own flag and is cleared here; the single addresses are sent on each call.
// palmHall decides whether setApiUrlPalmHall follows setApiUrlAuth or comes after setHqTime.
void NUV_BaseTradeWebViewController::passServerAddresses(bool& needUpdate, PalmHallAddress palmHall) {
    // A page still loading cannot hear them (and would lose the site lists with the switch): its finished load
    // passes them.
    if (!baseWebView_ || baseWebView_->loading() || baseWebView_->endedLoadCount() == 0) return;
    auto servers = NUV_ServerManager::serverManager();
    auto settings = NUV_SettingManager::shareInstance();
    if (needUpdate) {
        // Each trade site is registered before the page learns the list, because the page may
        // contact the sites as soon as it has it.
        for (const auto& site : servers->getSiteArrayWithMainFun(kTradeMainFun))
            NUV_TradeEntrace::getInstance()->certifyHttps(site);
        executeJSCodeInWebview("setApiUrl(" + servers->getSiteJsonStringWithMainFun(kTradeMainFun) + ")");
        executeJSCodeInWebview("setHQUrl(" + servers->getSiteJsonStringWithMainFun(kQuoteMainFun) + ")");
        // Cleared only after both lists went out; the early return above leaves it set, so the
        // next call tries again.
        needUpdate = false;
    }
    auto call = [this](const char* function, const std::string& value) {
        executeJSCodeInWebview(std::string(function) + "(" + platform::scriptLiteral(value) + ")");
    };
    const std::string user = servers->getUrlPathWithMainFun(kUserMainFun).value_or("");
    std::string system = user;
    // setApiUrlSystem gets the user address without its closing slash, "host/path" for
    // "host/path/", while setApiUrlAuth gets it unchanged.
    if (!system.empty() && system.back() == '/') system.pop_back();
    call("setApiUrlNews", servers->getUrlPathWithMainFun(kNewsMainFun).value_or("") + "api/news/");
    call("setApiUrlAuth", user);
    if (palmHall == PalmHallAddress::AfterAuth) call("setApiUrlPalmHall", settings->bKHAdress);
    call("setApiUrlSystem", system);
    call("setHqTime", std::to_string(settings->nRefreshTimer));
    if (palmHall == PalmHallAddress::Last) call("setApiUrlPalmHall", settings->bKHAdress);
    NUV_TradeEntrace::getInstance()->updateRegistTelNumber();
    // The page has the last word on which trade site is in use, and its answer is stored so that
    // the server manager holds the same one. No answer or an empty one leaves the selection alone.
    if (auto chosen = executeJSCodeInWebview("getApiUrl()"); chosen && !chosen->empty())
        servers->setSelectSiteWithStationIP(*chosen, kTradeMainFun);
}

void NUV_BaseTradeWebViewController::refreshWeb() {
    if (baseWebView_) baseWebView_->reload();
}

void NUV_BaseTradeWebViewController::pushHidingBottomBar(const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = navigationController();
    if (!navigation) return;
    // Set before the push, when the navigation takes it into account. fitWebViewFrame reads the
    // same flag to choose the page's height.
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

// Takes the segment titles from the last parameter if it contains "|". {page, "0", "1", "2",
// "A|B|C"} gives the titles A, B and C with index 2; without such a last parameter the screen
// stays untouched.
void NUV_BaseTradeWebViewController::applySegments(NUV_BaseWebViewController& screen,
                                                   const std::vector<std::string>& p) {
    if (p.size() < 3 || p.back().find('|') == std::string::npos) return;
    screen.segmentArr = split(p.back(), "|");
    screen.indexTag = p.size() > 3 ? platform::text::integerValue(p[3]) : 0;
}

// The parameters are the page below the trade views folder, the refresh flag and the mode,
// followed by optional segment data. A mode that matches no branch does nothing.
void NUV_BaseTradeWebViewController::switchWebView(const std::vector<std::string>& p) {
    if (p.size() < 3) return;
    const std::string page = kViews + p[0];
    const std::string& mode = p[2];
    auto navigation = navigationController();
    // Without a navigation controller the depth is 0, so mode "-100" reloads in place.
    const size_t depth = navigation ? navigation->viewControllers().size() : 0;
    if (mode == "-100") {
        // Stored before any pop, so that a trade screen appearing because of the pop finds it in
        // viewWillAppear and loads it.
        pendingTradePage() = page;
        if (depth == 2) {
            backToRootView();
            // If the root screen already took the address while appearing, it is empty by now and
            // this call does nothing; otherwise this screen loads the page itself.
            reloadWebViewContentWithUrlStr(pendingTradePage());
        } else if (depth < 3) {
            reloadWebViewContentWithUrlStr(pendingTradePage());
        } else {
            backToPreviousView();
        }
        // Whatever was not taken up is dropped, or it would replace the page of some screen that
        // appears later.
        pendingTradePage().clear();
    } else if (mode == "-1") {
        // Cleared before the pop, so that the trade screen underneath keeps its page and gets
        // handlePageBack() instead of a load.
        pendingTradePage().clear();
        backToPreviousView();
    } else if (mode == "0") {
        reloadWebViewContentWithUrlStr(page);
    } else if (mode == "2") {
        // The page name ends at the first comma: "a/b.html,x" loads "a/b.html". Without a comma
        // the search finds nothing and the whole path is used.
        reloadWebViewContentWithUrlStr(page.substr(0, page.find(',')));
        bBackToHomePage_ = true;
    } else if (mode == "1") {
        // Opens the page in a screen of its own on top. All its settings are made before the push,
        // since pushing may already load its view.
        auto screen = NUV_BaseTradeWebViewController::create();
        screen->fileName = page;
        // The page's "0" means that the refresh item is shown; any other value hides it.
        screen->bShowRefreshItem = p[1] == "0";
        applySegments(*screen, p);
        screen->setBGznhgType(p[0].find("gznhg/home/home.html") != std::string::npos);
        screen->setBIsWLTPCX(p[0].find("wltp/home/home.html") != std::string::npos);
        pushHidingBottomBar(screen);
    } else if (mode == "-2") {
        // Unlike mode "-1", this pop neither clears the waiting address nor restarts the trade
        // timer.
        if (navigation) navigation->popViewControllerAnimated(true);
    }
}

// Commands ----------------------------------------------------------------------------------------------------------

const NUV_BaseWebViewController::PageCommands& NUV_BaseTradeWebViewController::commandTable() const {
    return tradeCommandTable();
}

// The handlers of the trade pages' own commands.
struct NUV_BaseTradeWebViewController::Commands {
    using Screen = NUV_BaseTradeWebViewController;

    static void switchWebView(Screen& s, PageCall& c) { s.switchWebView(c.args()); }
    static void showKeyBoard(Screen& s, PageCall& c) { s.showKeyBoard(c.args()); }
    static void hideKeyBoard(Screen& s, PageCall&) { s.hideKeyBoard(); }
    static void selfserviceAccount(Screen& s, PageCall&) { s.selfserviceAccount(); }
    static void selfTransferAccount(Screen& s, PageCall&) { s.selfTransferAccount(); }
    static void openNewWindow(Screen& s, PageCall& c) {
        // The arguments are joined again from the first one on, because an address contains the
        // separator itself.
        s.interface_->openNewWindowWithUrl(c.joinedFrom(0), false, 0, s.sharedAs<ui::ViewController>());
    }
    static void showDateDialog(Screen& s, PageCall& c) {
        // The page may send the callback with its brackets: "setDate()" is cut to "setDate", the
        // bare name that isCallbackName later examines.
        s.showDatePicker(c[0], c[1], c[2], c[3].substr(0, c[3].find('(')));
    }
    static void openThirdPartyWebInterface(Screen& s, PageCall& c) { s.openThirdParty(c.args(), true); }
    static void openThirdPartyWebUrl(Screen& s, PageCall& c) { s.openThirdParty(c.args(), false); }
    static void openWebUrl(Screen& s, PageCall& c) { s.openWebUrl(c.args()); }
    static void jumpStockDetail(Screen& s, PageCall& c) { s.jumpStockDetail(c[0], c[1]); }
    // Rejoining the scheme first matters here: openTicketFunction reads fixed positions, and a
    // split address would move all that follow it.
    static void openTicketFunction(Screen& s, PageCall& c) { s.openTicketFunction(HandleParamsArr(c.args())); }
    static void getIsHaveSIM(Screen& s, PageCall&) {
        // A carrier country code is taken as the sign of a SIM. The page gets the text 'true' or
        // 'false', not a boolean.
        const bool sim = platform::Device::carrierCountryCode().has_value();
        s.executeJSCodeInWebview(std::string("setIsHaveSIM('") + (sim ? "true" : "false") + "')");
    }
    static void getDeveiceID(Screen& s, PageCall&) {
        // The function name must stay spelled as it is, since the page defines it under that
        // spelling.
        s.executeJSCodeInWebview("setDeveiceID(" +
                                 platform::scriptLiteral(NUV_SettingManager::shareInstance()->sUDID()) + ")");
    }
    // Pages may ask; the app has nothing to give.
    static void getStockData(Screen&, PageCall&) {}
    static void showNewStockCalendar(Screen& s, PageCall&) { s.showNewStockCalendar(); }
    static void openPalmHall(Screen& s, PageCall& c) {
        auto screen = UQ_NetWebViewController::create();
        screen->urlPath = c.joinedFrom(0);
        s.pushHidingBottomBar(screen);
    }
    // The page sends these two the other way round from what the statistics call expects, hence
    // the swapped indices.
    static void statisticEvent(Screen&, PageCall& c) { UQ_BaiduManager::setBaiduEventWithLogString(c[1], c[0]); }
    static void closeNativeWindow(Screen& s, PageCall&) {
        // Fetched before going back: once the screen is popped, it may no longer have a navigation
        // controller to ask.
        auto navigation = s.navigationController();
        s.navItemClickBack(nullptr);
        // A login view may have hidden the bar, so it is shown again for the screen underneath.
        if (navigation) navigation->setNavigationBarHidden(false);
    }
    static void jumpTo(Screen& s, PageCall& c) { s.jumpTo(c.joinedFrom(0)); }
};

const NUV_BaseWebViewController::PageCommands& NUV_BaseTradeWebViewController::tradeCommandTable() {
    using C = Commands;
    using A = PageArity;
    using Base = NUV_BaseWebViewController;
    // Built once, on first use. Handlers index their arguments without checks, so the count beside
    // a name must cover the highest index its handler reads: showDateDialog reads c[3] and takes
    // exactly 4. A handler that reads more arguments needs its count raised too.
    static const PageCommands table(
        {
            {"switchWebView", A::atLeast(3), forKind<Base>(C::switchWebView)},
            {"showKeyBoard", A::any(), forKind<Base>(C::showKeyBoard)},
            {"hideKeyBoard", A::any(), forKind<Base>(C::hideKeyBoard)},
            {"selfserviceAccount", A::any(), forKind<Base>(C::selfserviceAccount)},
            {"selfTransferAccount", A::any(), forKind<Base>(C::selfTransferAccount)},
            {"openNewWindow", A::atLeast(1), forKind<Base>(C::openNewWindow)},
            {"showDateDialog", A::exactly(4), forKind<Base>(C::showDateDialog)},
            {"openThirdPartyWebInterface", A::atLeast(2), forKind<Base>(C::openThirdPartyWebInterface)},
            {"openThirdPartyWebUrl", A::atLeast(2), forKind<Base>(C::openThirdPartyWebUrl)},
            {"openWebUrl", A::atLeast(4), forKind<Base>(C::openWebUrl)},
            {"JumpStockDetailInterface", A::atLeast(2), forKind<Base>(C::jumpStockDetail)},
            {"openThirdPartyWebSuperInterface", A::any(), forKind<Base>(C::openTicketFunction)},
            {"getIsHaveSIM", A::any(), forKind<Base>(C::getIsHaveSIM)},
            {"getDeveiceID", A::any(), forKind<Base>(C::getDeveiceID)},
            {"getStockData", A::any(), forKind<Base>(C::getStockData)},
            {"showNewStockCalendar", A::any(), forKind<Base>(C::showNewStockCalendar)},
            {"openPalmHall", A::atLeast(1), forKind<Base>(C::openPalmHall)},
            {"statisticEvent", A::atLeast(2), forKind<Base>(C::statisticEvent)},
            {"closeNativeWindow", A::any(), forKind<Base>(C::closeNativeWindow)},
            {"jumpTo", A::atLeast(1), forKind<Base>(C::jumpTo)},
        },
        &baseCommandTable());
    return table;
}

// The first parameter says whether to thin out the navigation stack; everything after it is the
// address, split at its colons. With normalise the address also gets a scheme and an encoded
// ticket from doActive.
void NUV_BaseTradeWebViewController::openThirdParty(const std::vector<std::string>& p, bool normalise) {
    std::optional<std::string> address = joined(p, 1);
    if (normalise) address = doActive(address);
    // Set before the opening call, which it is meant to influence; doActive has already encoded
    // the ticket, and a second pass would spoil it.
    interface_->bIsCancelUrlEncode = true;
    interface_->openNewWindowWithUrl(address.value_or(""), false, 0, sharedAs<ui::ViewController>());
    if (p[0] == "1") collapseStackAfter(0.25);
}

// The address is the third entry once its scheme is rejoined: {"1", "x", "https", "rest"} becomes
// {"1", "x", "https:rest"}. So four raw arguments can shrink to the three required here.
void NUV_BaseTradeWebViewController::openWebUrl(const std::vector<std::string>& raw) {
    auto p = HandleParamsArr(raw);
    if (p.size() < 3) return;
    interface_->bIsCancelUrlEncode = true;
    interface_->openNewWindowWithUrl(urlEncodeTicketParam(p[2]), false, 0, sharedAs<ui::ViewController>());
    if (raw[0] == "1") collapseStackAfter(0.25);
}

// Entry 0 is the stack flag, entry 1 the address, entry 2 the key that picks the branch, and the
// last entry the target address. The list is taken by value because one branch rewrites its
// addresses. Fewer than nine entries are ignored.
void NUV_BaseTradeWebViewController::openTicketFunction(std::vector<std::string> L) {
    if (L.size() < 9) return;
    const std::string key = L[2];
    const std::string A = handleUrl(L[1]);
    const std::string T = handleUrl(L.back());
    // Locked once at the start, so the delegate stays alive through the pop and the callback
    // below.
    auto delegate = baseTradeWebViewDelegate.lock();
    auto navigation = navigationController();
    // These prefixes are tested first because the shorter "NUV_TICKET_" and "NUV_PHONE_TICKET" in
    // the next branch match them as well. Here the delegate gets the list as it came, without the
    // identifier added to its addresses.
    if (startsWith(key, "NUV_TICKET_NO_") || startsWith(key, "NUV_PHONE_TICKET_NO_")) {
        if (!delegate) return;
        if (navigation && navigation->viewControllers().size() > 2) navigation->popViewControllerAnimated(true);
        delegate->NUV_BaseTradeWebViewCallBackWithData(L, key);
    } else if (key == "NUV_MyBusinessManagement" || startsWith(key, "NUV_TICKET_") ||
               startsWith(key, "NUV_PHONE_TICKET")) {
        // This merely schedules the removal; the delegate is called right away and has half a
        // second to put its own screen up.
        if (L[0] == "1") removeOwnClassAfter(0.5);
        // handleUrl returns an empty text only for an empty address, so a missing address stays
        // missing.
        if (!A.empty()) L[1] = A;
        if (!T.empty()) L.back() = T;
        if (delegate) delegate->NUV_BaseTradeWebViewCallBackWithData(L, key);
    } else if (key == "NUV_TRADE_TXB") {
        auto screen = NUV_BaseWebViewController::create();
        screen->urlPath = A;
        screen->functionCode = key;
        screen->bAddTabBarHeight = true;
        // For any other address the page still opens, but without the script that carries the user
        // and device data.
        if (mayReceiveDeviceData(A)) {
            screen->jsCommands_onLoad = {userDataScript("setUserDataAndTargetUrl", L, T)};
        }
        // Scheduled before the push but run half a second later, when the new screen is the top
        // one and is therefore kept.
        if (L[0] == "1") collapseStackAfter(0.5);
        pushHidingBottomBar(screen);
    }
}

// Leaves the root and the top screen: A, B, C, D becomes A, D. The delay gives a screen being
// opened time to become the top. The strong capture keeps this screen and its navigation lookup
// usable until the task runs.
void NUV_BaseTradeWebViewController::collapseStackAfter(double delay) {
    auto self = sharedAs<NUV_BaseTradeWebViewController>();
    platform::RunLoop::main().postDelayed(delay, [self] {
        auto navigation = self->navigationController();
        if (!navigation) return;
        auto stack = navigation->viewControllers();
        if (stack.size() > 2) navigation->setViewControllers({stack.front(), stack.back()}, true);
    });
}

// Takes the screens of this screen's own class out of the stack, itself included, wherever they
// stand. The class name is asked for at run time, so a subclass removes its own kind rather than
// all trade screens.
void NUV_BaseTradeWebViewController::removeOwnClassAfter(double delay) {
    auto self = sharedAs<NUV_BaseTradeWebViewController>();
    platform::RunLoop::main().postDelayed(delay, [self] {
        auto navigation = self->navigationController();
        if (!navigation) return;
        const std::string own = self->className();
        std::vector<std::shared_ptr<ui::ViewController>> kept;
        for (const auto& screen : navigation->viewControllers())
            if (!screen->isKindOfClassNamed(own)) kept.push_back(screen);
        navigation->setViewControllers(kept, true);
    });
}

// The search only proves that the code is known; its rows are not used further. The detail screen
// is opened with the code and the market number derived from the corrected mark, and an unknown
// code shows a message instead.
void NUV_BaseTradeWebViewController::jumpStockDetail(const std::string& code, const std::string& mark) {
    const int64_t marketId = platform::text::integerValue(NUV_PublicMethod::markIDCorrect(mark));
    auto rows = NUV_KeyWizManager::shareInstance()->search(code, false);
    if (!rows || rows->empty()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, std::string(kNoStockFound));
        return;
    }
    StockDetailOpener::open(navigationController().get(), {.stock = StockDetailOpening::Code{code, marketId}});
}

void NUV_BaseTradeWebViewController::showNewStockCalendar() {
    auto navigation = navigationController();
    if (!navigation) return;
    // With a calendar already in the stack, the app goes one screen back rather than stacking a
    // second one.
    for (const auto& screen : navigation->viewControllers())
        if (std::dynamic_pointer_cast<UQ_NewStockNewsViewController>(screen)) {
            navigation->popViewControllerAnimated(true);
            return;
        }
    auto calendar = UQ_NewStockNewsViewController::create();
    calendar->setTitleName(kNewStockCalendarTitle);
    navigation->pushViewController(calendar, true);
}

// Handles a JSON object whose functionCode is the OTC one and ignores anything else, including
// text that does not parse. The product code and the login state then choose among three pages.
void NUV_BaseTradeWebViewController::jumpTo(const std::string& json) {
    auto parsed = platform::json::parse(json);
    if (!parsed.ok() || !parsed.value().isDictionary()) return;
    const auto& object = parsed.value();
    if (object["functionCode"].asString() != kOTCFunctionCode) return;
    const std::string product = object["productCode"].asString();
    auto screen = NUV_SMTradeWebViewController::create();
    screen->bShowRefreshItem = false;
    // Tested before the login state: without a product the OTC home page opens for anyone, logged
    // in or not.
    if (product.empty()) {
        screen->fileName = std::string(kViews) + kOTCHomePage;
    } else if (NUV_TradeEntrace::getInstance()->tradeLoginStatus()) {
        screen->fileName = std::string(kViews) + kOTCProductPage;
        screen->jsCommands_onLoad = {"setProduct(" + platform::scriptLiteral(product) + ")"};
    } else {
        screen->fileName = std::string(kViews) + kTradeLoginPage;
        // The login page is given the function and product to continue with, so the choice
        // survives the login.
        screen->jsCommands_onLoad = {"jumpToView(" + platform::scriptLiteral(kOTCFunctionCode) + "," +
                                     platform::scriptLiteral(product) + ");"};
    }
    pushHidingBottomBar(screen);
}

// Account opening ---------------------------------------------------------------------------------------------------

void NUV_BaseTradeWebViewController::selfserviceAccount() { sdkOpenAccount(); }

void NUV_BaseTradeWebViewController::selfTransferAccount() { sdkOpenAccount(); }

// Both account commands end here. The kit is fully configured before it is presented over this
// screen.
void NUV_BaseTradeWebViewController::sdkOpenAccount() {
    auto kit = platform::AccountOpeningViewController::create();
    kit->setType("0");
    kit->setIdentifier(platform::Bundle::main()->bundleIdentifier().value_or(""));
    kit->setAccessKey(NUV_SettingManager::shareInstance()->sOpenAccountAccessKey());
    kit->setTopViewColor(platform::Color::rgba(255 / 255.0, 59 / 255.0, 48 / 255.0, 1));
    kit->setExt("&open_type=1");
    // The handler works on the screen it is passed instead of capturing kit, which would make the
    // kit hold itself through its own handler.
    kit->quitSjkh([](const std::shared_ptr<ui::ViewController>& kitScreen) {
        if (kitScreen) kitScreen->dismissViewControllerAnimated(true);
    });
    presentViewController(kit, true);
}

// Addresses ---------------------------------------------------------------------------------------------------------

std::vector<std::string> NUV_BaseTradeWebViewController::HandleParamsArr(const std::vector<std::string>& parameters) {
    std::vector<std::string> result;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const auto& item = parameters[i];
        if ((item == "http" || item == "https") && i + 1 < parameters.size()) {
            result.push_back(item + ":" + parameters[i + 1]);
            // The entry after the scheme has been used up and must not appear a second time.
            ++i;
        } else {
            result.push_back(item);
        }
    }
    return result;
}

// Adds the app type and account identifier as query parameters in front of the fragment:
// "a.html#t" becomes "a.html?appType=ios&accountMobileno=ID#t", and an address that has a "?" gets
// "&" instead. An empty address is returned empty, which openTicketFunction uses to recognise it.
std::string NUV_BaseTradeWebViewController::handleUrl(const std::string& address) {
    if (address.empty()) return address;
    auto pieces = split(address, "#");
    std::string body = address;
    std::optional<std::string> fragment;
    if (pieces.size() > 1) {
        // Only the part after the last "#" is the fragment; for "a#b#c" the query goes between
        // "a#b" and "#c".
        fragment = pieces.back();
        pieces.pop_back();
        body = joined(pieces, 0, "#");
    }
    // A "?" in the fragment counts too: the pages' addresses rely on it.
    body += address.find('?') == std::string::npos ? "?" : "&";
    body += kIdentifierQuery + NUV_SettingManager::shareInstance()->sIdentifierId();
    if (fragment) body += "#" + *fragment;
    return body;
}

std::optional<std::string> NUV_BaseTradeWebViewController::doActive(const std::optional<std::string>& address) {
    if (!address) return std::nullopt;
    std::string text = *address;
    if (!startsWith(text, "http://") && !startsWith(text, "https://")) text = "http://" + text;
    auto pieces = split(text, "html?");
    // An address that is no ticket page keeps itself with its scheme.
    if (pieces.size() < 2) return text;
    const std::string head = pieces[0] + "html?";
    auto query = split(pieces[1], "&ticket=");
    const std::string ticket = query.size() > 1 ? query[1] : "";
    return head + "type=IOS&" + query[0] + "&ticket=" + encodedTicket(ticket);
}

// Encodes the ticket and puts the type behind it: "x?ticket=a/b" becomes
// "x?ticket=a%2Fb&type=ios". An address without "ticket=" comes back unchanged, and one with an
// empty ticket ends just before that word.
std::string NUV_BaseTradeWebViewController::urlEncodeTicketParam(const std::string& address) {
    auto pieces = split(address, "ticket=");
    std::string tail;
    if (pieces.size() > 1 && !pieces[1].empty()) tail = "ticket=" + encodedTicket(pieces[1]) + "&type=ios";
    return pieces[0] + tail;
}

// Builds a call whose arguments the page reads by position, so their order must not change:
// entries 3 to 5, the device identifier, entries 6 and 7, the network address and, if given, the
// target. Entries the list lacks become empty strings, which keeps the later ones in place.
std::string NUV_BaseTradeWebViewController::userDataScript(const std::string& function,
                                                           const std::vector<std::string>& data,
                                                           const std::optional<std::string>& target) {
    auto item = [&](size_t i) { return i < data.size() ? data[i] : std::string(); };
    std::vector<std::string> values{item(3),
                                    item(4),
                                    item(5),
                                    NUV_SettingManager::shareInstance()->sUDID(),
                                    item(6),
                                    item(7),
                                    NUV_GetIP::getIPAddress(true)};
    if (target) values.push_back(*target);
    std::string script = function + "(";
    for (size_t i = 0; i < values.size(); ++i) script += (i ? "," : "") + platform::scriptLiteral(values[i]);
    return script + ")";
}

// Watch-list after registration -------------------------------------------------------------------------------------

void NUV_BaseTradeWebViewController::registerViewControllerComplete() {
    // Without a synchronisation id there is no cloud list to add to, so only the base class's
    // completion runs.
    if (NUV_PublicMethod::getZiXuanSynchronousId()) sendAddZiXuanRequest();
    NUV_BaseWebViewController::registerViewControllerComplete();
}

void NUV_BaseTradeWebViewController::sendAddZiXuanRequest() {
    const std::string favors = NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false);
    // An empty watch-list would add nothing, so no request is sent.
    if (favors.empty()) return;
    // This screen is the receiver; the reply arrives in URLDataReceiverDidFinish.
    NUV_BaseDataControl::sendAddZiXuanReq("", "", favors, UQ_ZiXuanSynchronouManager::kCloudGroup, this);
}

void NUV_BaseTradeWebViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) {
    // The base class sees every reply first, since its own requests come back through this method
    // too.
    NUV_BaseWebViewController::URLDataReceiverDidFinish(data);
    // An accepted add asks for the cloud's list, which then replaces the local one; refusals change nothing here.
    if (data) UQ_ZiXuanSynchronouManager::takeCloudReply(*data, this);
}
