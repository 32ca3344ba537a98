#pragma once

#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardAccessoryViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"
#include "web/NUV_BaseTradeWebViewDelegate.h"
#include "web/NUV_BaseWebViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ObserverToken;
}
namespace platform::ui {
class DatePicker;
class TextField;
} // namespace platform::ui
class NUV_WebInterface;
class UQ_KeyBoardAccessoryView;

// What every trade page screen is: a base web screen on a page of the trade package (refresh item on unless its
// opener turns it off) whose command table adds the trade pages' own commands to the base's: page switching with a
// pending page shared by all trade screens of the launch, ticket addresses for outside pages, the stock lookup, the SIM
// and device answers, the account-opening kit, the new-share calendar, the OTC entry, the app's own keyboards and a
// date picker for the page's fields (NUV_BaseTradeWebViewController+Keyboards.cpp). Main thread only.
class NUV_BaseTradeWebViewController : public NUV_BaseWebViewController,
                                       public UQ_KeyBoardViewDelegate,
                                       public UQ_KeyBoardAccessoryViewDelegate,
                                       public NUV_customKeyBoardViewDelegate {
    APP_OBJECT(NUV_BaseTradeWebViewController, NUV_BaseWebViewController)

public:
    // Hears the ticket functions' data.
    std::weak_ptr<NUV_BaseTradeWebViewDelegate> baseTradeWebViewDelegate;

    // The page a trade screen loads when it next appears (a path below "trade/views/"), or empty. Shared by every
    // trade screen of the launch; view load clears it.
    static std::string& pendingTradePage();

    // Lifecycle ---------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;
    void viewWillAppear(bool animated) override;
    void layoutWebView() override;
    void viewWillDisappear(bool animated) override;
    void navItemClickBack(platform::Object* sender) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    const PageCommands& commandTable() const override;
    // The trade pages' own commands, then the base's.
    static const PageCommands& tradeCommandTable();
    // Uploads the local watch-list after a registration, then runs the login hand-off.
    void registerViewControllerComplete() override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override;

    // Page switching and loading ----------------------------------------------------------------------------------
    virtual void reloadWebViewContentWithUrlStr(const std::string& path);
    virtual void backToPreviousView();
    virtual void backToRootView();
    // Tells the page the servers' addresses; runs after every finished load and on re-appearance.
    virtual void passParameter();
    void refreshWeb();
    void sendAddZiXuanRequest();

    // Account opening -----------------------------------------------------------------------------------------------
    void selfserviceAccount();
    void selfTransferAccount();
    void sdkOpenAccount();

    // Ticket and address operations ---------------------------------------------------------------------------------
    // Joins an "http"/"https" item with the item after it (the bridge split the address at its colon).
    static std::vector<std::string> HandleParamsArr(const std::vector<std::string>& parameters);
    // Adds the user's identifier to an address, before its fragment.
    static std::string handleUrl(const std::string& address);
    // Normalises a ticket address: a scheme, "type=IOS&" and the ticket value percent-encoded.
    static std::optional<std::string> doActive(const std::optional<std::string>& address);
    // Percent-encodes the ticket value of an address and adds "type=ios".
    static std::string urlEncodeTicketParam(const std::string& address);
    // The call that hands a page the user data of ticket data (items 3 to 7, a missing one empty) with the device's
    // identifier and IP address, and the target address when there is one.
    static std::string userDataScript(const std::string& function, const std::vector<std::string>& data,
                                      const std::optional<std::string>& target);

    // Keyboards and the date picker (NUV_BaseTradeWebViewController+Keyboards.cpp) --------------------------------
    void showDatePicker(const std::string& current, const std::string& minValue, const std::string& maxValue,
                        const std::string& callbackMethodName);
    void datePickerFinishAction();
    void handleShowDateDialog(platform::ui::DatePicker& picker);
    void showCustomKeyboard(int32_t type, const std::weak_ptr<NUV_customKeyBoardViewDelegate>& delegate,
                            const std::shared_ptr<platform::ui::View>& view);
    void showNewCustomKeyboard(uint64_t type, uint64_t showType, const std::weak_ptr<UQ_KeyBoardViewDelegate>& delegate,
                               const std::shared_ptr<platform::ui::View>& view);
    void buttonAction(platform::Object* sender);
    void handleKeyBoardHidden(double fieldBottom);
    void resetWebViewFrame();
    void hideCustomKeyboard(const std::shared_ptr<platform::ui::View>& view);
    static int32_t getKeyboardTypeWithString(const std::string& type);
    static uint64_t getNewKeyboardTypeWithString(const std::string& type);
    static uint64_t getNewKeyShowStyleTypeWithString(const std::string& type);
    // The app's keyboard height for the main screen's width.
    static double keyboardHeight();

    void changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                const std::shared_ptr<platform::ui::View>& supView) override;
    void clickOKOnEnglishKeyBoard() override;
    void keyBoardViewInputItemClick(platform::ui::Button& item) override;
    void keyBoardViewShouldClear(UQ_KeyBoardView& keyBoardView) override;
    void keyBoardViewShouldConfirm(UQ_KeyBoardView& keyBoardView) override;
    void keyboardViewEndEdit() override;
    void keyboardStyleChange(const platform::Value& style);

    const platform::Rect& baseWebViewFrame() const { return baseWebViewFrame_; }
    bool bBackToHomePage() const { return bBackToHomePage_; }
    const std::shared_ptr<NUV_WebInterface>& webInterface() const { return interface_; }

protected:
    NUV_BaseTradeWebViewController() { bShowRefreshItem = true; }

    // The trade time-out that going back restarts ("ptjy", "rzrq"); none for a plain trade screen.
    virtual std::optional<std::string> tradeTimerName() const { return std::nullopt; }
    void resetTradeTimer();
    // switchWebView; subclasses route their own modes first.
    void switchWebView(const std::vector<std::string>& parameters);
    // Where the business-hall address goes among the addresses passParameter hands the page.
    enum class PalmHallAddress { AfterAuth, Last, None };
    // The servers' addresses for the page: the trade and quote site lists while needUpdate is set (then cleared),
    // the news, auth, system and business-hall bases and the refresh interval; then the station the page chose.
    void passServerAddresses(bool& needUpdate, PalmHallAddress palmHall);
    // The segmented title a switched-to page asks for: the last parameter split at "|", selected item [3].
    static void applySegments(NUV_BaseWebViewController& screen, const std::vector<std::string>& parameters);
    // Pushes a screen on this screen's navigation controller, bottom bar hidden.
    void pushHidingBottomBar(const std::shared_ptr<platform::ui::ViewController>& screen);

    platform::Rect baseWebViewFrame_;
    bool bBackToHomePage_ = false;
    std::shared_ptr<NUV_WebInterface> interface_;
    std::string callbackMethodName_;
    std::optional<std::string> dateValueStr_;
    std::shared_ptr<platform::ui::TextField> textField_;
    std::shared_ptr<UQ_KeyBoardAccessoryView> accessoryView_;

private:
    // The web view below the status bar (bar hidden) or above the home indicator, and the band behind the status bar.
    void fitWebViewFrame();
    struct Commands;
    void showKeyBoard(const std::vector<std::string>& parameters);
    void hideKeyBoard();
    void openThirdParty(const std::vector<std::string>& parameters, bool normalise);
    void openWebUrl(const std::vector<std::string>& parameters);
    void openTicketFunction(std::vector<std::string> parameters);
    void jumpStockDetail(const std::string& code, const std::string& mark);
    void showNewStockCalendar();
    void jumpTo(const std::string& json);
    // The stack tidying after a ticket page: only the first and last screen, or no screen of this screen's class.
    void collapseStackAfter(double delay);
    void removeOwnClassAfter(double delay);

    std::shared_ptr<platform::ObserverToken> keyboardStyleObserver_;
};
