#pragma once

#include "platform/core/Object.h"
#include "platform/ui/WebViewDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class WebView;
}

// The trade entry: two web views that are never shown hold the header pages of ordinary ("ptjy") and margin
// ("rzrq") trading. The pages keep the trade login themselves; the entry hands them their set-up by script after
// every load (local trade data, station addresses, encryption key, terminal text, skin, branches, adverts) and
// answers every question about the login by asking the ordinary page. Tests put a subclass in the launch scope to
// answer a login. One per launch; main thread only.
class NUV_TradeEntrace : public platform::Object, public platform::ui::WebViewDelegate {
    APP_OBJECT(NUV_TradeEntrace, platform::Object)

public:
    static constexpr const char* kTradeViewsFolder = "trade/views/";
    static constexpr const char* kTradeEntrPage = "ptjy/home/ptjy_header.html";
    static constexpr const char* kRZRQTradeEntrPage = "rzrq/home/rzrq_header.html";
    // The Info.plist setting holding the trade pages' SM4 key (Base64 of 16 bytes), also their IV.
    static constexpr const char* kTradePageSM4KeySetting = "TradePageSM4Key";

    static std::shared_ptr<NUV_TradeEntrace> getInstance();
    static std::string tradePageSM4Key();

    // The hidden views, made on first use. Scripts and questions go only to views that exist: until a page is
    // asked for, nobody is logged in and the web engine need not start.
    const std::shared_ptr<platform::ui::WebView>& invisibleWebView();
    const std::shared_ptr<platform::ui::WebView>& rzrqinvisibleWebView();

    // Loads the header page of ordinary trading, and of margin trading, from the package in use into its view.
    virtual void loadTradeEntr();
    virtual void loadRZRQTradeEntr();
    // Whether an ordinary (margin) account is logged in, and which: the ordinary page's "getLoginAccount()" (with
    // 'rzrq' for margin); nothing while no page answers.
    virtual bool tradeLoginStatus();
    virtual std::optional<std::string> tradeLoginZJZH();
    virtual bool rzrqLoginStatus();
    virtual std::optional<std::string> rzrqLoginAccount();
    // Ends both trade logins ("ClearLoginInfo()" in the ordinary, then the margin page).
    virtual void clearLoginInfo();
    virtual void exitTrade();
    // Probes the trade stations, then passes the station addresses and the encryption key to the ordinary page.
    virtual void updateTradeAddress();
    void passTradeLocalData();
    void updateTradeLH();
    virtual void updateRegistTelNumber();
    void changeTradeSkin();
    void switchSkinType();
    void updateDeptinfos();
    void updateADImageUrl();
    void loadLevel2AuthStatus(bool authorised);
    // Settles the pinned trust of a trade host before the pages call it; the outcome is not used.
    void certifyHttps(const std::string& address);
    // The script's text result; nothing without a view.
    std::optional<std::string> performJavaScriptInWebView(const std::shared_ptr<platform::ui::WebView>& webView,
                                                          const std::string& script);

    void webViewDidFinishLoad(platform::ui::WebView& webView) override;

protected:
    NUV_TradeEntrace() = default;

private:
    void loadPage(const std::shared_ptr<platform::ui::WebView>& webView, const std::string& page);
    std::shared_ptr<platform::ui::WebView> makeHiddenView();
    std::optional<std::string> loginAccount(const std::string& script);

    std::shared_ptr<platform::ui::WebView> invisibleWebView_;
    std::shared_ptr<platform::ui::WebView> rzrqinvisibleWebView_;
};
