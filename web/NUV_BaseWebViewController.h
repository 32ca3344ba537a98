#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/WebViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "web/NUV_BaseTradeWebViewDelegate.h"
#include "web/PageCommandTable.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}
namespace platform::ui {
class Button;
class Label;
class View;
class WebView;
} // namespace platform::ui
class NUV_SegmentedControlView;
class NUV_TradeLoginAutoDisappearViewController;
class NUV_TradeLoginAutoDisappearViewControllerDelegate;
class UQ_FunctionHandleTrade;

// The base of the H5 screens that take page commands: one web view showing a page of the H5 package in use
// (fileName) or a remote page (urlPath), scripts run after every finished load, the page's title, the page's theme
// kept in step with the skin, back and close items for remote pages, and the page-command bridge. Each kind of web
// screen declares its commands in one table (commandTable) that extends the table of the kind it is made from. The
// title-bar tools (segmented new-share title, right buttons, more menu, share sheet) live in
// NUV_BaseWebViewController+TitleBar.cpp. Main thread only.
class NUV_BaseWebViewController : public NUV_BaseViewController,
                                  public platform::ui::WebViewDelegate,
                                  public platform::ui::ScrollViewDelegate,
                                  public platform::ui::ActionSheetDelegate,
                                  public NUV_SegmentedControlViewDelegate,
                                  public NUV_RegisterViewControllerDelegate,
                                  public NUV_BaseTradeWebViewDelegate {
    APP_OBJECT(NUV_BaseWebViewController, NUV_BaseViewController)

public:
    // The marker of a page-command navigation.
    static constexpr const char* kNativeCommandMarker = "NUV_Native://";
    // The local pages whose screen is a login page and keeps the navigation bar as it is.
    static constexpr const char* kPTJYLoginPage = "trade/views/ptjy/login/login.html";
    static constexpr const char* kRZRQLoginPage = "trade/views/rzrq/login/login.html";

    // What creators set before the screen is shown ------------------------------------------------------------------
    // A page of the H5 package in use, relative to its root ("trade/views/..."); when set, urlPath is not loaded.
    std::string fileName;
    // A remote address, loaded when fileName is empty; with it set the bar offers back and close for the history.
    std::string urlPath;
    // Scripts run in order after every finished load; empty texts are skipped.
    std::vector<std::string> jsCommands_onLoad;
    // A fixed title put into the title label when the view loads.
    std::string navigationBarTitle;
    // Whether a finished load takes the title from the page (or shows segmentArr).
    bool needDefaultNavgationTitle = true;
    // The function key the screen was opened for; a ticket key ("NUV_TICKET...", "NUV_PHONE_TICKET...") never takes
    // the page's title.
    std::string functionCode;
    // Items of a segmented title shown instead of the page's title, and the one selected at first.
    std::vector<std::string> segmentArr;
    int64_t indexTag = 0;
    // The web view also covers the tab bar's height.
    bool bAddTabBarHeight = false;
    // Whether the bar offers the refresh item; applied at every appearance.
    bool bShowRefreshItem = false;
    // Reloads the content at the next appearance, once.
    bool bNeedRefresh = false;
    // Recomputed at every appearance: the screen shows one of the two login pages.
    bool isShowLoginView = false;
    // The outcome of the last certificate probe.
    bool bHttpsCertifySuccess = false;

    // Lifecycle -------------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // A turn of the device lays the web view out again for the new width, and the back control follows.
    void viewDidLayoutSubviews() override;
    ~NUV_BaseWebViewController() override;

    // Loading and scripts -------------------------------------------------------------------------------------------
    // Makes the web view on the first call only; subclasses call this first.
    void createView(const platform::Rect& frame) override;
    void loadWebViewContent();
    // Loads a page of the package in use; a path that leaves the package loads nothing. Screens whose pages ship
    // elsewhere in the bundle load them their own way.
    virtual void loadDocumentHtmlFile(const std::string& relativePath);
    // Whether the downloaded copy of the package (in the Documents folder) is the one in use.
    bool bInDocument() const;
    void loadUrlPath(const std::string& address);
    // Probes the address's certificate with the app's pinned policy; only sets bHttpsCertifySuccess.
    void certifyHttps(const std::string& address);
    // Evaluates at once and answers the result; nothing without a web view.
    std::optional<std::string> executeJSCodeInWebview(const std::string& script);
    // Empties the URL cache, evaluates, and runs the refresh item for a second.
    void executeJSRefreshInWebview(const std::string& script);
    void handMovementRefresh() override;
    // Keeps the page's theme in step with the skin while the screen lives.
    void setwebSkinColor();
    void fillStockCode(const std::string& code, const std::string& marketId);
    void fillStockCode(const std::string& code);
    // Message 18 with a code-list row fills the page's stock field.
    void reciveData(const platform::Value& data, int64_t msgID) override;
    // The title label, made on first use.
    std::shared_ptr<platform::ui::Label> titleLabView();
    const std::shared_ptr<platform::ui::WebView>& webView() const { return baseWebView_; }
    // The round back control of a screen pushed with the bar hidden; null until one was needed.
    const std::shared_ptr<platform::ui::Button>& floatingBack() const { return floatingBack_; }

    // Web-view and scroll-view delegate ----------------------------------------------------------------------------
    bool webViewShouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::URLRequest& request,
                                           platform::ui::WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::ui::WebView& webView, const platform::Error& error) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

    // Navigation bar --------------------------------------------------------------------------------------------------
    // Back and close for a remote page (close only while the page has history).
    void naviveItemCustom();
    void navItemClickBack(platform::Object* sender) override;
    void closeBntAction(platform::ui::Button& sender);
    void setNavRightItem();
    void mmjhNavClick(platform::ui::Button& sender);

    // The page-command bridge ---------------------------------------------------------------------------------------
    // A parsed page command: the name and its parameters (colons split, spaces removed).
    struct NativeCommand {
        std::string name;
        std::vector<std::string> parameters;
    };
    // The command a navigation carries; nothing for an ordinary navigation (also one whose escapes do not decode).
    static std::optional<NativeCommand> nativeCommandFromURL(const std::string& url);
    // The page commands of this kind of screen; every kind extends the base table.
    using PageCommands = PageCommandTable<NUV_BaseWebViewController>;
    virtual const PageCommands& commandTable() const;
    // The commands every web screen takes.
    static const PageCommands& baseCommandTable();
    // Runs a command through the screen's table.
    virtual void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters);
    // Commands that act on the screen itself, which every page may send (the table's rows say which).
    virtual bool isScreenCommand(const std::string& name) const;
    // Whether a document comes from the package in use or one of the broker's stations: such pages may send every
    // command, others only the screen's own.
    static bool isTrustedDocument(const std::string& documentURL);
    // Whether a navigation's command comes from a trusted page: its main document and every document its frames
    // hold are trusted. The engine does not tell which frame asked, so one frame of another server makes the whole
    // page an outside one.
    static bool isTrustedPage(const platform::ui::WebView& webView, const platform::URLRequest& request);
    void addZX(const std::string& stockCode, int64_t marketID);
    // Answers the page's callback with the asked user data; a callback that is not a script name answers nothing.
    void sengUserDataType(const std::string& dataType, const std::string& backName);
    // Hook for subclasses when a trade client identifier changes.
    virtual void updatePushUserWithUserID(const std::string& userID);

    // The trade time-outs: "start" for the time-out setting's minutes, "reset" and "stop"; other actions do nothing.
    virtual void timerAction(const std::string& timerName, const std::string& action);

    // The login hand-off: registration and trade login first, then the page's callback answered with the user's
    // phone number or trade account.
    virtual void gotoLoginViewAsLoginType();
    // Opens the trade login page of loginType (or answers the phone number).
    void registerViewControllerComplete() override;
    // A self-closing login page the hand-off opened reports a login.
    void tradeLoginBackWith(bool success);
    // Reloads the page with the script to run after the load.
    void huoDongCheckLimit(const std::string& script);
    void NUV_BaseTradeWebViewCallBackWithData(const std::vector<std::string>& data,
                                              const std::string& functionKey) override;
    // Opens an outside page's address in a new screen that then takes this screen's place on the stack.
    void NUV_SMTradeWebViewControllerRXT(const std::string& address);
    void sengPhoneNum();
    void sendPTJY();
    void sendRZRQ();
    void goToHuoDongView();
    void loadTradeProtalUrl();

    // A page of the package in use: the file below the package's root for a relative path inside it; nothing for
    // an absolute path, a path with a ".." component, or an empty one.
    static std::optional<std::string> packageFilePath(const std::string& relativePath);

    // Title-bar tools (NUV_BaseWebViewController+TitleBar.cpp) --------------------------------------------------------
    // What every web screen of the launch shares: the title mode (0 none, 1, 2), whether the more menu offers the
    // share row, and the more menu's view.
    struct TitleBarShared {
        int64_t titleMode = 0;
        bool showShareRow = false;
        std::shared_ptr<platform::ui::View> moreView;
    };
    static TitleBarShared& titleBarShared();
    // The page's "setTitleType": a segmented new-share title for types 1 and 2, and the right button of the kind.
    void setTitleType(int64_t titleType, int64_t rightButtonType);
    void createrightBarButtonItemWithType(int64_t kind);
    std::shared_ptr<platform::ui::Button> creatButtonWithType(int64_t kind);
    virtual void rightButtonClick(platform::ui::Button& sender);
    bool bGznhgType() const { return bGznhgType_; }
    void setBGznhgType(bool on);
    bool bIsWLTPCX() const { return bIsWLTPCX_; }
    void setBIsWLTPCX(bool on);
    void createSegmentedControlWithIndex(int64_t index);
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void updateNavMoreViewWith(bool showShare);
    // The share sheet for the share texts below.
    void showShareSheet();
    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& actionSheet, int64_t buttonIndex) override;

    // Share texts.
    std::string shareTitle;
    std::string shareURl;
    std::string shareContent;
    std::shared_ptr<platform::Image> shareIcon;

    // Login hand-off state, set by the page commands that ask for a trade login.
    std::string loginType;
    std::string backMethodName;
    std::string hostUrl;
    std::string huoDongKey;

protected:
    NUV_BaseWebViewController() = default;

    // The notched screen of these screens' layouts: 375 × 812 points either way round.
    static bool notchedScreen();
    // The status bar's height in these layouts: 20 (44 notched), 40 (64 notched) while the in-call bar shows.
    static double layoutStatusBarHeight();
    // The web view's frame as the view's first build makes it, for a view of that width.
    platform::Rect initialWebViewFrame(double width) const;
    // Lays the web view out for the screen as it is now (its first build's frame; subclasses adjust it).
    virtual void layoutWebView();
    // A screen pushed with the bar hidden (a login page, a page opened in a new window) keeps a way back: a round
    // back control at the top left, below the status bar, that goes back as the bar's back item would.
    void updateFloatingBack();

    std::shared_ptr<platform::ui::WebView> baseWebView_;
    std::shared_ptr<platform::ui::Button> closeBnt_;
    std::shared_ptr<NUV_SegmentedControlView> segmentedControl_;
    std::shared_ptr<NUV_TradeLoginAutoDisappearViewController> WDSGViewController_;
    std::shared_ptr<NUV_TradeLoginAutoDisappearViewController> SGRLWebController_;
    std::shared_ptr<UQ_FunctionHandleTrade> functionHandleTrade_;
    bool bGznhgType_ = false;
    bool bIsWLTPCX_ = false;

private:
    void setGznhgButton();
    void setBIsWLTPCXButton();
    void showTitle();
    void showSegmentedTitle();
    struct Commands;
    void showRegisterView();
    // The hand-off's answer to backMethodName: one object of the entries that have a value.
    void answerHandOff(const std::vector<std::pair<const char*, std::optional<std::string>>>& entries);
    void passRXTUrlStringFromYJDX();

    // What the self-closing login pages the hand-off opens report to this screen; they hold it weakly, the screen
    // keeps it.
    std::shared_ptr<NUV_TradeLoginAutoDisappearViewControllerDelegate> loginListener();

    std::shared_ptr<platform::ui::Label> titleLabView_;
    std::shared_ptr<platform::ui::Button> floatingBack_;
    std::shared_ptr<NUV_TradeLoginAutoDisappearViewControllerDelegate> loginListener_;
    double builtWidth_ = 0; // the screen width the web view was laid out for
};
