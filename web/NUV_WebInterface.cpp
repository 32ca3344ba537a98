#include "web/NUV_WebInterface.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Json.h"
#include "platform/core/MainThread.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "shell/AppMainController.h"
#include "shell/StockDetailOpener.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebInterfaceDelegate.h"
#include "web/NUV_WebViewController.h"
#include "widgets/NUV_iToast.h"
#include "widgets/NUV_iToastSettings.h"

#include <array>
#include <utility>

using platform::Value;
namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_WebInterface);

namespace {

void push(const std::shared_ptr<ui::ViewController>& from, const std::shared_ptr<ui::ViewController>& screen,
          bool animated) {
    auto navigation = from ? from->navigationController() : nullptr;
    if (navigation && screen) navigation->pushViewController(screen, animated);
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

const PageCommandTable<NUV_WebInterface::Caller>& NUV_WebInterface::commandTable() {
    using A = PageArity;
    using Call = PageCall;
    // Pages send these; the app has no native action behind them.
    const auto nothing = [](Caller&, Call&) {};
    static const PageCommandTable<Caller> table({
        {"getLoginStateTG", A::atLeast(1), [](Caller& c, Call& p) { c.web.loginStatusWithBackMethodName(p[0]); }},
        {"gotoStockDetailTG", A::atLeast(3),
         [](Caller& c, Call& p) {
             c.web.showStockDetailViewControllerWithCode(p[1], platform::text::integerValue(p[2]), p[0], c.screen);
         }},
        {"ShowRegisterView", A::atLeast(1),
         [](Caller& c, Call& p) { c.web.showRegisterViewControllerWithBackMethodName(p[0], c.screen); }},
        {"gotoTradeLoginViewTG", A::atLeast(1),
         [](Caller& c, Call& p) { c.web.showLoginViewControllerWithBackMethodName(p[0], c.screen); }},
        {"selfserviceAccount", A::atLeast(1),
         [](Caller& c, Call& p) { c.web.createTradeAccountWithBackMethodName(p[0]); }},
        {"showShareTG", A::atLeast(4),
         [](Caller& c, Call& p) { c.web.wxShareWithTitle(p[1], p.joinedFrom(3), p[2], p[0], c.screen); }},
        {"closeCurrentWindow", A::any(), [](Caller& c, Call&) { c.web.closeCurrentWindowWithViewController(c.screen); },
         PageSender::any},
        {"openNewWindow", A::atLeast(1),
         [](Caller& c, Call& p) { c.web.openNewWindowWithUrl(p.joinedFrom(0), true, 0, c.screen); }},
        {"showToast", A::atLeast(2), [](Caller& c, Call& p) { c.web.showToast(p[1], p[0], c.screen); }},
        {"pickImage", A::atLeast(1), [](Caller& c, Call& p) { c.web.pickImageWithBackMethodName(p[0], c.screen); }},
        {"showKeyBoardTG", A::any(), nothing},
        {"gotoTradePlaceAnOrderTG", A::any(), nothing},
        {"gotoTradePositionViewTG", A::any(), nothing},
        {"getUserInforTG", A::any(), nothing},
        {"useridLevelUp", A::any(), nothing},
    });
    return table;
}

int NUV_WebInterface::loginStatus() {
    if (NUV_TradeEntrace::getInstance()->tradeLoginStatus()) return 2;
    return NUV_SettingManager::shareInstance()->sIdentifierId().empty() ? 0 : 1;
}

void NUV_WebInterface::loginStatusWithBackMethodName(const std::string& backMethodName) {
    if (backMethodName.empty()) return;
    keep(kLoginStatus, backMethodName);
    callLoginStatusBackMethodWithLoginStatus(loginStatus());
}

void NUV_WebInterface::callLoginStatusBackMethodWithLoginStatus(int status) {
    Value fields = Value::dictionary({});
    if (auto userId = cookieUserId()) fields.set("userId", *userId);
    if (auto fundId = NUV_TradeEntrace::getInstance()->tradeLoginZJZH()) fields.set("fundId", *fundId);
    fields.set("state", std::to_string(status));
    answer(kLoginStatus, fields);
}

void NUV_WebInterface::showStockDetailViewControllerWithCode(
    const std::string& code, int64_t marketId, const std::string& backMethodName,
    const std::shared_ptr<ui::ViewController>& viewController) {
    keep(kStockDetail, backMethodName);
    if (auto screen = StockDetailOpener::make({.stock = StockDetailOpening::Code{code, marketId}}))
        push(viewController, screen, true);
}

void NUV_WebInterface::showRegisterViewControllerWithBackMethodName(
    const std::optional<std::string>& backMethodName, const std::shared_ptr<ui::ViewController>& viewController) {
    if (backMethodName) keep(kShowRegister, *backMethodName);
    auto screen = RegisterScreenSetup::make(sharedAs<NUV_WebInterface>());
    if (!screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    push(viewController, screen, true);
}

void NUV_WebInterface::showLoginViewControllerWithBackMethodName(
    const std::optional<std::string>& backMethodName, const std::shared_ptr<ui::ViewController>& viewController) {
    if (backMethodName) keep(kShowLogin, *backMethodName);
    auto screen = NUV_SMTradeWebViewController::create();
    screen->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + kTradeLoginPage;
    std::vector<std::string> scripts;
    if (functionKey_) scripts.push_back("jumpToView(" + platform::scriptLiteral(*functionKey_) + ",\"\");");
    scripts.push_back("removeLocalData('JUMP_PARAMS')");
    screen->jsCommands_onLoad = std::move(scripts);
    screen->bShowRefreshItem = false;
    screen->delegate = sharedAs<NUV_WebInterface>();
    screen->setHidesBottomBarWhenPushed(true);
    push(viewController, screen, true);
}

void NUV_WebInterface::createTradeAccountWithBackMethodName(const std::string& backMethodName) {
    keep(kCreateAccount, backMethodName);
    auto settings = NUV_SettingManager::shareInstance();
    if (!NUV_PublicMethod::openSchemeUrl(settings->sOpenAppUrlScheme))
        platform::URLOpener::openURL(settings->sDownOpenAppUrlPath);
}

void NUV_WebInterface::wxShareWithTitle(const std::string& title, const std::string& url, const std::string& summary,
                                        const std::string& backMethodName,
                                        const std::shared_ptr<ui::ViewController>& viewController) {
    keep(kWXShare, backMethodName);
    shareTitle_ = title;
    shareUrl_ = url;
    shareSummary_ = summary;
    showShareSheet(sharedAs<NUV_WebInterface>(), viewController);
}

void NUV_WebInterface::showShareSheet(const std::weak_ptr<ui::ActionSheetDelegate>& delegate,
                                      const std::shared_ptr<ui::ViewController>& viewController) {
    if (!viewController) return;
    auto sheet = ui::ActionSheet::create(std::nullopt, delegate, NUV_LocalizedText("nuv_Cancel"), std::nullopt,
                                         std::vector<std::string>{NUV_LocalizedText("HQ_GGXQ_Share_WXSession"),
                                                                  NUV_LocalizedText("HQ_GGXQ_Share_WXTimeline")});
    sheet->setTag(kShareSheetTag);
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
    if (auto tabs = viewController->tabBarController())
        sheet->showFromTabBar(tabs->tabBar());
    else
        sheet->showInView(viewController->view());
}

void NUV_WebInterface::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int64_t buttonIndex) {
    if (buttonIndex != 0 && buttonIndex != 1) return;
    auto application = ui::Application::shared();
    auto app = std::dynamic_pointer_cast<AppMainController>(application->delegate());
    if (app) app->sendText(shareUrl_, shareTitle_, shareSummary_, int32_t(buttonIndex));
}

void NUV_WebInterface::showToast(const std::string& text, const std::string&,
                                 const std::shared_ptr<ui::ViewController>& viewController) {
    if (!viewController) return;
    auto tag = NUV_iToast::makeText(text)
                   ->setGravity(NUV_iToastSettings::kGravityCenter)
                   ->setDuration(kToastDuration)
                   ->showView();
    if (!tag) return;
    viewController->view()->addSubview(tag);
    viewController->view()->bringSubviewToFront(tag.get());
}

void NUV_WebInterface::pickImageWithBackMethodName(const std::string& backMethodName,
                                                   const std::shared_ptr<ui::ViewController>& viewController) {
    keep(kPickImage, backMethodName);
    if (!viewController) return;
    if (!imagePicker_) {
        imagePicker_ = ui::ImagePickerController::create();
        imagePicker_->setSourceType(ui::ImagePickerSourceType::PhotoLibrary);
        imagePicker_->setAllowsEditing(true);
        imagePicker_->setPickerDelegate(sharedAs<NUV_WebInterface>());
    }
    pickingViewController_ = viewController;
    viewController->presentViewController(imagePicker_, false);
}

void NUV_WebInterface::imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                                                          const platform::ValueDictionary& info) {
    picker.dismissViewControllerAnimated(true);
    if (!callbackFor(kPickImage)) return;
    auto found = info.find(ui::kImagePickerControllerEditedImage);
    auto image = found == info.end() ? nullptr : std::dynamic_pointer_cast<platform::Image>(found->second.object());
    const auto jpeg = image ? image->jpegData(kPickedImageQuality) : std::nullopt;
    // One line of Base64: the page reads it as a data URL.
    const std::string base64 = jpeg ? platform::text::base64Encode(*jpeg) : std::string();
    answer(kPickImage, Value::dictionary({{"imageData", Value(base64)}}));
}

void NUV_WebInterface::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
    answer(kPickImage, Value::dictionary({}));
}

void NUV_WebInterface::closeCurrentWindowWithViewController(const std::shared_ptr<ui::ViewController>& viewController) {
    auto navigation = viewController ? viewController->navigationController() : nullptr;
    if (navigation) navigation->popViewControllerAnimated(true);
}

void NUV_WebInterface::openNewWindowWithUrl(const std::string& url, bool navigationBarHide, int64_t loginCondition,
                                            const std::shared_ptr<ui::ViewController>& viewController) {
    openNewWindowWithUrl(url, navigationBarHide, loginCondition, true, std::nullopt, viewController);
}

void NUV_WebInterface::openNewWindowWithUrl(const std::string& url, bool navigationBarHide, int64_t loginCondition,
                                            bool animated, const std::optional<std::string>& functionKey,
                                            const std::shared_ptr<ui::ViewController>& viewController) {
    APP_ASSERT_MAIN_THREAD();
    if (url.empty() || loginCondition < 0 || loginCondition > 2) return;
    functionKey_ = functionKey;
    loginType = loginCondition;
    requestingViewController_ = viewController;
    const int status = loginStatus();
    if (status == 0 && loginCondition != 0) {
        showRegisterViewControllerWithBackMethodName(std::nullopt, viewController);
        return;
    }
    if (status != 2 && loginCondition == 2) {
        showLoginViewControllerWithBackMethodName(std::nullopt, viewController);
        return;
    }
    auto screen = NUV_WebViewController::create();
    screen->setHidesBottomBarWhenPushed(true);
    screen->bNavigationBarHide = navigationBarHide;
    const std::string filled = replaceParameterInUrlStr(url);
    if (isLinkUrl(filled)) {
        static const auto kKept = platform::text::AllowedCharacters::alphanumerics().adding("!#$&'()*+,-./:;=?@_~");
        screen->urlPath = bIsCancelUrlEncode ? filled : platform::text::percentEncode(filled, kKept);
    } else {
        screen->fileName = kPackageFolder + filled;
    }
    push(viewController, screen, animated);
}

std::string NUV_WebInterface::replaceParameterInUrlStr(const std::string& url) {
    if (url.empty()) return url;
    // Personal values never travel in the clear nor to a page the address does not name exactly.
    const bool personal = startsWith(url, "https://") || !isLinkUrl(url);
    auto settings = NUV_SettingManager::shareInstance();
    const std::optional<std::string> none;
    const std::array<std::pair<const char*, std::optional<std::string>>, 7> placeholders = {{
        {"{NUV_USERID}", personal ? cookieUserId() : none},
        {"{NUV_TOKEN}", none},
        {"{VOKR_SC_TOKEN}", none},
        {"{VOKR_WX_TOKEN}", none},
        {"{NUV_TIME}", none},
        {"{NUV_MOBILEPHONE}", personal ? std::optional(settings->sIdentifierId()) : none},
        {"{NUV_ZJZH}", personal ? NUV_TradeEntrace::getInstance()->tradeLoginZJZH() : none},
    }};
    std::string result = url;
    for (const auto& [placeholder, value] : placeholders) {
        const size_t at = result.find(placeholder);
        if (at != std::string::npos) result.replace(at, std::string_view(placeholder).size(), value.value_or(""));
    }
    return result;
}

bool NUV_WebInterface::isLinkUrl(const std::string& text) {
    return startsWith(text, "http://") || startsWith(text, "https://") || startsWith(text, "www");
}

std::string NUV_WebInterface::dicToJsonStr(const Value& dictionary) {
    auto text = platform::json::write(dictionary, true);
    return text.ok() ? text.value() : std::string();
}

bool NUV_WebInterface::isCallbackName(const std::string& name) {
    if (name.empty()) return false;
    bool atStart = true;
    for (char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (atStart) return false;
            atStart = true;
        } else if (letter || (digit && !atStart)) {
            atStart = false;
        } else {
            return false;
        }
    }
    return !atStart;
}

void NUV_WebInterface::registerViewControllerComplete() {
    if (loginType == 2) {
        showLoginViewControllerWithBackMethodName(std::nullopt, requestingViewController_.lock());
        return;
    }
    if (loginType != 1) return;
    Value fields = Value::dictionary({});
    if (auto userId = cookieUserId()) fields.set("userId", *userId);
    fields.set("state", "0");
    answer(kShowRegister, fields);
}

void NUV_WebInterface::callDelegeteMethodWithCallBackMethodName(const std::string& methodName,
                                                                const std::string& paramsJsonStr) {
    if (auto target = delegate.lock()) target->NUV_WebInterfaceCallBackMethodName(methodName, paramsJsonStr);
}

void NUV_WebInterface::keep(const char* action, const std::string& backMethodName) {
    callbackNames_[action] = backMethodName;
}

std::optional<std::string> NUV_WebInterface::callbackFor(const char* action) const {
    auto it = callbackNames_.find(action);
    if (it == callbackNames_.end() || !isCallbackName(it->second)) return std::nullopt;
    return it->second;
}

void NUV_WebInterface::answer(const char* action, const Value& fields) {
    auto name = callbackFor(action);
    if (!name) return;
    callDelegeteMethodWithCallBackMethodName(*name, dicToJsonStr(Value::dictionary({{*name, Value::array({fields})}})));
}

std::optional<std::string> NUV_WebInterface::cookieUserId() {
    auto cookies = NUV_Cookie::getInstace();
    auto text = cookies->cookieArrFromFilepath(NUV_Cookie::cookiesStringFilePath());
    return text ? NUV_Cookie::valueForName("user_id", *text) : std::nullopt;
}
