#pragma once

#include "platform/core/Value.h"
#include "shell/StockDetailOpener.h"

#include <memory>

namespace platform::ui {
class ViewController;
}

// The screens the main controller's router opens. Each is made by its class name, so a screen that is not part of
// the build gives nothing and the router opens nothing.
class UQ_MainReciveDataVC {
public:
    static constexpr const char* kKeyBoardClass = "NUV_KeyBoardViewController";
    static constexpr const char* kChartClass = StockDetailOpener::kClassName;
    static constexpr const char* kMessageDetailClass = "UQ_MeMessageDetailViewController";
    static constexpr const char* kNetWebClass = "UQ_NetWebViewController";
    static constexpr const char* kTradeWebClass = "NUV_SMTradeWebViewController";
    static constexpr const char* kRepoListClass = "UQ_MarketNationalDebtViewController";
    static constexpr const char* kRegisterClass = "NUV_RegisterViewController";
    // The bundled page of a pushed news notice.
    static constexpr const char* kPushNewsPage = "web/view/pushNewsDetail/dist/zx/zxxq.html";
    // The data that marks the quote keyboard as picking for a price alert.
    static constexpr const char* kToWarnSetting = "myWarnToWarnSetting";

    // The quote search keyboard.
    static std::shared_ptr<platform::ui::ViewController> uq_createKeyBoardVC(const platform::Value& data);
    static std::shared_ptr<platform::ui::ViewController> uq_createKeyBoardTradeVC();
    static std::shared_ptr<platform::ui::ViewController> uq_createKeyBoardTradeGGTVC();
    // The chart screen for a code-list row.
    static std::shared_ptr<platform::ui::ViewController> uq_createFSKLineVC(const platform::Value& row);
    // The screen for a pushed message by its "extras" "type": "1" a stock, "2" a message, "8" a web page (only for
    // an http or https address); nothing for any other type.
    static std::shared_ptr<platform::ui::ViewController> uq_createPushDetailVC(const platform::Value& payload);

    // The plain web screen on an outside address, hiding the bottom bar; nothing unless the address is a web page.
    // Given a screen already made, that one (nothing unless it is the plain web screen).
    static std::shared_ptr<platform::ui::ViewController>
    uq_createNetWebVC(const std::string& url, const std::shared_ptr<platform::ui::ViewController>& made = nullptr);

    // The older news detail page in its pushed mode: for "extras" "type" "news" handed the "newsId", for "text" or no
    // type showing the push's "title", "time" (seconds since 1970) and "content". Nothing calls it yet.
    static std::shared_ptr<platform::ui::ViewController> uq_createNewsDetailVC(const platform::Value& payload);
    // The news detail page on the pushed notice's page, told the news station and the notice ("newsId" of the
    // payload's "extras", else its "noticeId"). Nothing calls it yet.
    static std::shared_ptr<platform::ui::ViewController> UQ_createNewsDetailWebVC(const platform::Value& payload);
    // Addresses from outside (pushed messages, activities) open in a web screen only when they are web pages.
    static bool isWebAddress(const std::string& address);
};
