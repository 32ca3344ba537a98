#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>

// The trade entry: the two hidden trade pages (ordinary and margin trading) that hold the trade login, and the calls
// that set them up. Until the web container lands it keeps only which page each hidden page would hold: no page is
// loaded, nobody is logged in and there is nothing to log out or to hand addresses to. Tests put a subclass in the
// launch scope to answer a login. One per launch; main thread only.
class NUV_TradeEntrace : public platform::Object {
    APP_OBJECT(NUV_TradeEntrace, platform::Object)

public:
    static constexpr const char* kTradeViewsFolder = "trade/views/";
    static constexpr const char* kTradeEntrPage = "ptjy/home/ptjy_header.html";
    static constexpr const char* kRZRQTradeEntrPage = "rzrq/home/rzrq_header.html";

    static std::shared_ptr<NUV_TradeEntrace> getInstance();

    // Loads the home page of ordinary trading, and of margin trading, into its hidden page.
    virtual void loadTradeEntr();
    virtual void loadRZRQTradeEntr();
    // True when a trade account is logged in on the hidden ordinary-trade page.
    virtual bool tradeLoginStatus();
    // True when a margin trade account is logged in on the hidden margin-trade page.
    virtual bool rzrqLoginStatus();
    // Logs the trade accounts out of both hidden pages.
    virtual void clearLoginInfo();
    // Hands the trade site's station addresses to the hidden pages.
    virtual void updateTradeAddress();

    // The file each hidden page holds since its load; nothing before.
    const std::optional<std::string>& tradeEntrPath() const { return tradeEntrPath_; }
    const std::optional<std::string>& rzrqTradeEntrPath() const { return rzrqTradeEntrPath_; }

    // The file of a page below "trade/views/": the downloaded copy in the Documents folder when it is the one in
    // use this run, else the app's own.
    static std::string tradePagePath(const std::string& page);

protected:
    NUV_TradeEntrace() = default;

private:
    std::optional<std::string> tradeEntrPath_;
    std::optional<std::string> rzrqTradeEntrPath_;
};
