#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"
#include "web/PageCommandTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}

class NUV_WebInterfaceDelegate;

// The native actions of H5 pages: login state, stock detail, registration, trade login, account opening, link
// share, toast, a picture from the photo library, and a page in a new window with login conditions and address
// placeholders. Screens own one; it answers a page by handing its delegate the page function's name and a JSON text
// {name: [{fields}]}. Main thread only.
class NUV_WebInterface : public platform::Object,
                         public NUV_RegisterViewControllerDelegate,
                         public NUV_SMTradeWebViewControllerDelegate,
                         public platform::ui::ImagePickerControllerDelegate,
                         public platform::ui::ActionSheetDelegate {
    APP_OBJECT(NUV_WebInterface, platform::Object)

public:
    // The actions a page function may be kept for.
    static constexpr const char* kLoginStatus = "NUV_LoginStatus";
    static constexpr const char* kStockDetail = "NUV_StockDetail";
    static constexpr const char* kShowRegister = "NUV_ShowRegister";
    static constexpr const char* kShowLogin = "NUV_ShowLogin";
    static constexpr const char* kCreateAccount = "NUV_CreateAccount";
    static constexpr const char* kWXShare = "NUV_WXShare";
    static constexpr const char* kPickImage = "NUV_PickImage";
    static constexpr int64_t kShareSheetTag = 57345;
    static constexpr int64_t kToastDuration = 3000;
    static constexpr double kPickedImageQuality = 0.5;
    // The trade login page, below the trade views.
    static constexpr const char* kTradeLoginPage = "ptjy/login/login.html";
    // New windows open relative addresses as pages of the trade package.
    static constexpr const char* kPackageFolder = "trade/";

    // A page command for the native actions, with the screen whose page sent it.
    struct Caller {
        NUV_WebInterface& web;
        std::shared_ptr<platform::ui::ViewController> screen;
    };
    // The page commands behind the native actions (screens that own an interface take them as their own).
    static const PageCommandTable<Caller>& commandTable();

    // 2: a trade account is logged in; 1: a mobile number is registered; 0: neither.
    int loginStatus();
    // Keeps the page function (when not empty) and answers it with the login state at once.
    void loginStatusWithBackMethodName(const std::string& backMethodName);
    void callLoginStatusBackMethodWithLoginStatus(int status);

    void showStockDetailViewControllerWithCode(const std::string& code, int64_t marketId,
                                               const std::string& backMethodName,
                                               const std::shared_ptr<platform::ui::ViewController>& viewController);
    void
    showRegisterViewControllerWithBackMethodName(const std::optional<std::string>& backMethodName,
                                                 const std::shared_ptr<platform::ui::ViewController>& viewController);
    // Pushes the trade login page; with a function key kept from a new-window request, the page jumps there.
    void showLoginViewControllerWithBackMethodName(const std::optional<std::string>& backMethodName,
                                                   const std::shared_ptr<platform::ui::ViewController>& viewController);
    // Opens the account-opening app, or its download address when it is not installed.
    void createTradeAccountWithBackMethodName(const std::string& backMethodName);
    // The share sheet of the web screens: cancel, a chat (button 0) and the moments (button 1), from the screen's
    // tab bar (its own view when it has none).
    static void showShareSheet(const std::weak_ptr<platform::ui::ActionSheetDelegate>& delegate,
                               const std::shared_ptr<platform::ui::ViewController>& viewController);
    // Keeps the link and offers the share sheet (chat or moments).
    void wxShareWithTitle(const std::string& title, const std::string& url, const std::string& summary,
                          const std::string& backMethodName,
                          const std::shared_ptr<platform::ui::ViewController>& viewController);
    void showToast(const std::string& text, const std::string& backMethodName,
                   const std::shared_ptr<platform::ui::ViewController>& viewController);
    void pickImageWithBackMethodName(const std::string& backMethodName,
                                     const std::shared_ptr<platform::ui::ViewController>& viewController);
    void closeCurrentWindowWithViewController(const std::shared_ptr<platform::ui::ViewController>& viewController);

    // Opens the address in a new generic web screen once the login condition (0 none, 1 a registered number, 2 a
    // trade login) is met; until then the registration screen or the trade login page comes first. An empty
    // address or a condition above 2 does nothing.
    void openNewWindowWithUrl(const std::string& url, bool navigationBarHide, int64_t loginCondition,
                              const std::shared_ptr<platform::ui::ViewController>& viewController);
    void openNewWindowWithUrl(const std::string& url, bool navigationBarHide, int64_t loginCondition, bool animated,
                              const std::optional<std::string>& functionKey,
                              const std::shared_ptr<platform::ui::ViewController>& viewController);

    // The address with its placeholders filled, each at its first occurrence. Personal values (user id, mobile
    // number, fund account) go only into https addresses and package pages; elsewhere they become empty text.
    std::string replaceParameterInUrlStr(const std::string& url);
    // Begins with "http://", "https://" or "www".
    static bool isLinkUrl(const std::string& text);
    static std::string dicToJsonStr(const platform::Value& dictionary);
    // A page function name the answers may call: a script identifier, or several joined by ".".
    static bool isCallbackName(const std::string& name);

    // Registration finished: after a condition-2 request the trade login page follows; after a condition-1
    // request a kept registration callback hears the user id.
    void registerViewControllerComplete() override;

    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ui::ImagePickerController& picker,
                                                            const platform::ValueDictionary& info) override;
    void imagePickerControllerDidCancel(platform::ui::ImagePickerController& picker) override;
    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& actionSheet, int64_t buttonIndex) override;

    // Hands the answer to the delegate, when there is one.
    void callDelegeteMethodWithCallBackMethodName(const std::string& methodName, const std::string& paramsJsonStr);

    // When set, web addresses open without percent-encoding.
    bool bIsCancelUrlEncode = false;
    std::weak_ptr<NUV_WebInterfaceDelegate> delegate;
    // The login condition of the last new-window request.
    int64_t loginType = 0;
    // The page functions kept by action.
    const std::map<std::string, std::string>& callbackNames() const { return callbackNames_; }
    // The picker of the last picture request; null before.
    const std::shared_ptr<platform::ui::ImagePickerController>& imagePicker() const { return imagePicker_; }

    // The value of "user_id" in the saved login cookie; none when missing.
    static std::optional<std::string> cookieUserId();

protected:
    NUV_WebInterface() = default;

private:
    void keep(const char* action, const std::string& backMethodName);
    // The page function kept for the action; none when it is not a callable name.
    std::optional<std::string> callbackFor(const char* action) const;
    void answer(const char* action, const platform::Value& fields);
    std::map<std::string, std::string> callbackNames_;
    std::string shareTitle_, shareUrl_, shareSummary_;
    std::shared_ptr<platform::ui::ImagePickerController> imagePicker_;
    std::weak_ptr<platform::ui::ViewController> pickingViewController_;
    std::weak_ptr<platform::ui::ViewController> requestingViewController_;
    std::optional<std::string> functionKey_;
};
