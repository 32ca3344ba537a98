#pragma once

#include "platform/graphics/Color.h"
#include "web/NUV_BaseWebViewController.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class UQ_FunctionHandleH5;

// The screen of outside providers' pages reached with a ticket (fund search and purchase, Level-2 subscriptions).
// Beside the base commands the page styles the bar (colours, title, which of the three right buttons show), names
// the pages whose back leaves the screen, and closes the screen. Main thread only.
class UQ_ThirdWebViewController : public NUV_BaseWebViewController {
    APP_OBJECT(UQ_ThirdWebViewController, NUV_BaseWebViewController)

public:
    // Right-button tags.
    static constexpr int64_t kSearchTag = 204;
    static constexpr int64_t kFundTag = 221;
    static constexpr int64_t kLevel2HistoryTag = 238;
    // The ticket keys that show the buttons.
    static constexpr const char* kFundTicket = "NUV_TICKET_NO_GMJJ";
    static constexpr const char* kLevel2Ticket = "NUV_PHONE_TICKET_NO_LEVEL2_PDMY";

    // Which right buttons exist, set by the opener.
    bool bShowSearchItem = false;
    bool bShowKFSJJItem = false;
    bool bShowLevel2OrderHistory = false;
    // Fragment of an address → back type ("1" leaves the screen). Any page may fill it, and it lives with the screen:
    // it keeps at most kBackTypeLimit fragments (a provider names the few pages that leave the screen), of at most
    // kBackFragmentLength bytes each (an address is no longer); later new fragments and longer ones are not kept, and
    // a type longer than kBackTypeLength is kept as "0" (any type but "1" goes back normally).
    static constexpr size_t kBackTypeLimit = 64;
    static constexpr size_t kBackFragmentLength = 2048;
    static constexpr size_t kBackTypeLength = 8;
    std::map<std::string, std::string> pageBackTypeMutableDic;
    std::optional<platform::Color> titleColor;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::ui::WebView& webView, const platform::Error& error) override;

    void createNavRightView();
    void navRightItemClick(platform::ui::Button& sender) override;
    const PageCommands& commandTable() const override;
    // The outside providers' own commands, then the base's.
    static const PageCommands& thirdCommandTable();
    void navItemClickBack(platform::Object* sender) override;
    // The parameters from k on, joined again with ":", read as JSON; none when they do not parse.
    static std::optional<platform::Value> jsonDataParameters(const std::vector<std::string>& parameters, size_t k);

    const std::optional<platform::Color>& navBackgroundColor() const { return navBackgroundColor_; }
    const std::shared_ptr<platform::ui::View>& rightView() const { return rightView_; }
    const std::shared_ptr<platform::ui::Button>& showSearchBtn() const { return showSearchBtn_; }
    const std::shared_ptr<platform::ui::Button>& showKFSJJBtn() const { return showKFSJJBtn_; }
    const std::shared_ptr<platform::ui::Button>& showLevel2OrderHistory() const { return showLevel2OrderHistory_; }
    const std::shared_ptr<UQ_FunctionHandleH5>& functionHandleH5() const { return functionHandleH5_; }
    const std::shared_ptr<UQ_FunctionHandleTrade>& functionHandleTrade() const { return functionHandleTrade_; }

protected:
    UQ_ThirdWebViewController() = default;

private:
    struct Commands;
    void setActionBarStyle(const std::vector<std::string>& parameters);
    void setWebPageBackType(const std::vector<std::string>& parameters);
    void paintNavigationBar(const platform::Color& color);

    std::optional<platform::Color> navBackgroundColor_;
    std::shared_ptr<platform::ui::View> rightView_;
    std::shared_ptr<platform::ui::Button> showSearchBtn_;
    std::shared_ptr<platform::ui::Button> showKFSJJBtn_;
    std::shared_ptr<platform::ui::Button> showLevel2OrderHistory_;
    std::shared_ptr<UQ_FunctionHandleH5> functionHandleH5_;
};
