// The service area: the grid's items, the business hall's title row, the shortcut dispatch (account opening, the
// signed-in service pages, the business hall's login page) and the signed-in address.

#include "me/root/TavMyRootViewController.h"

#include "account/AccountOpeningKitLaunch.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NSArray+UQ_SafeAccess.h"
#include "home/TavShortcutMenuModel.h"
#include "me/MeServiceActions.h"
#include "me/root/RSAPublicKeyEncryption.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "shell/FunctionRouter.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/TavServiceHallWebController.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using platform::Value;

namespace {

// Escapes everything outside the unreserved set, so "a+b/c=" becomes "a%2Bb%2Fc%3D" and stays one
// query value.
std::string encoded(const std::string& value) {
    return platform::text::percentEncode(value, platform::text::AllowedCharacters::unreserved());
}

bool isHttps(const std::string& address) {
    return address.size() > 8 && platform::text::lowercase(address.substr(0, 8)) == "https://";
}

} // namespace

std::vector<std::shared_ptr<TavShortcutMenuModel>> TavMyRootViewController::getShortcutMenuDataArray() const {
    std::vector<std::shared_ptr<TavShortcutMenuModel>> models;
    // Without an item list the grid is built from an empty vector.
    const auto* items = UQ_SafeAccess::arrayForKey(serviceMenuDic_, "itemList");
    if (!items) return models;
    // Font and colour are read from the skin once and shared by all items; buildPage calls this
    // method again, so a rebuilt grid takes the skin's current values.
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7"));
    const auto color = NUV_Skin::color("Gen_Label_Text_level2");
    for (const auto& item : *items->arrayPtr()) {
        auto model = TavShortcutMenuModel::create();
        model->bClip = false;
        model->font = font;
        model->color = color;
        // The whole entry travels with the model, since functionhandleWithModel hands it to the
        // router on a tap.
        model->funDic = item;
        models.push_back(model);
    }
    return models;
}

void TavMyRootViewController::onHeaderViewDidClick(TavTitleHeaderView& header) {
    // Tag 0 is the service title row, as buildPage sets it.
    if (header.tag() != 0) return;
    UQ_BaiduManager::setBaiduEventWithLogString("account004", "掌上营业厅");
    auto hall = TavServiceHallWebController::create();
    hall->fileName = kPalmHallPage;
    pushHidingBottomBar(hall);
}

void TavMyRootViewController::clickShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) {
    functionhandleWithModel(model);
}

// The Me tab as the function-key router sees it: its grid's entries lead to the account-opening kit or the business
// hall's pages.
class TavMyRootRoutes final : public FunctionRouteHost {
public:
    // Holds a plain reference: the object is made on the stack of functionhandleWithModel for a
    // single routing call and must not be kept beyond the controller's life.
    explicit TavMyRootRoutes(TavMyRootViewController& me) : me_(me) {}

    RouteHost routeHost() const override { return RouteHost::me; }
    std::shared_ptr<ui::ViewController> routeScreen() override { return me_.sharedAs<ui::ViewController>(); }
    void sendRouteMessage(const Value& entry, int64_t msgID, int32_t frameViewType) override {
        me_.sendData(entry, msgID, frameViewType);
    }

    // True means the destination was opened here; whatever the switch does not know is answered
    // with false.
    bool openOwnDestination(const RouteRequest& request) override {
        switch (request.destination) {
        case RouteDestination::accountOpening:
            me_.startAccountOpeningKit(std::string(request.route.parameters));
            return true;
        case RouteDestination::serviceHall: me_.openServiceHallPage(request.entry); return true;
        default: return false;
        }
    }

private:
    TavMyRootViewController& me_;
};

void TavMyRootViewController::functionhandleWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) {
    if (!model) return;
    TavMyRootRoutes routes(*this);
    route(routes, model->funDic);
}

// Tries the signed-in page first and returns once it is pushed. A missing srcUrl or login
// parameter falls through the nested conditions to the login page at the end.
void TavMyRootViewController::openServiceHallPage(const Value& item) {
    const std::string title = UQ_SafeAccess::stringForKey(item, "title").value_or("");
    // The signed-in page carries the trade password: only over https, and only when the parameter can be made;
    // otherwise the business hall's own login page asks for it.
    const std::string base = NUV_SettingManager::shareInstance()->bKHAdress;
    if (isAppAccountLogined() && isHttps(base)) {
        if (auto srcUrl = UQ_SafeAccess::stringForKey(item, "srcUrl")) {
            if (auto address = getSecurityServiceURLWithLoginParam(assembleBaseURLWithParam(*srcUrl))) {
                auto page = TavServiceHallWebController::create();
                page->navigationBarTitle = title;
                page->urlPath = *address;
                pushHidingBottomBar(page);
                return;
            }
        }
    }
    auto login = TavServiceHallWebController::create();
    login->fileName = kPalmHallLoginPage;
    const std::string webUrl = UQ_SafeAccess::stringForKey(item, "webUrl").value_or("");
    // Queued to run when the login page has loaded, so the page learns which service was tapped.
    // webUrl goes through scriptLiteral because quotes or backslashes in it would otherwise break
    // out of the script's string.
    login->jsCommands_onLoad = {"jumpToZhangTing(\"toSpecifiedPage\", " + platform::scriptLiteral(webUrl) + ")"};
    pushHidingBottomBar(login);
}

void TavMyRootViewController::startAccountOpeningKit(const std::string& extraParameters) {
    AccountOpeningKitLaunch::present(*this, extraParameters);
}

std::string TavMyRootViewController::assembleBaseURLWithParam(const std::string& srcUrl) const {
    // Joins the base address and srcUrl so that exactly one "?" opens the query. With srcUrl
    // "&a=1", a base without a query gives "base?a=1", its first character dropped; a base ending
    // in "?b=2" gives "?b=2&a=1". An empty srcUrl is not cut, as substr(1) would throw on it.
    const std::string base = NUV_SettingManager::shareInstance()->bKHAdress;
    if (base.find('?') == std::string::npos) return base + "?" + (srcUrl.empty() ? srcUrl : srcUrl.substr(1));
    return base + srcUrl;
}

std::optional<std::string>
TavMyRootViewController::getSecurityServiceURLWithLoginParam(const std::string& address) const {
    auto parameter = getTradeLoginParam();
    if (!parameter) return std::nullopt;
    // "&" is right here because assembleBaseURLWithParam has already put a "?" into the address.
    return address + "&" + *parameter;
}

// Builds the query part from the stored account and password. The password goes in only as RSA
// ciphertext; if either value is empty or the encryption fails there is no parameter, and
// openServiceHallPage turns to the login page.
std::optional<std::string> TavMyRootViewController::getTradeLoginParam() const {
    auto settings = NUV_SettingManager::shareInstance();
    const Value info(settings->h5UserInfoDic);
    const std::string account = UQ_SafeAccess::stringForKey(info, "khbz").value_or("");
    const std::string password = UQ_SafeAccess::stringForKey(info, "jymm").value_or("");
    if (account.empty() || password.empty()) return std::nullopt;
    auto token = rsaEncryptToBase64(password, settings->sPalmHallPublicKey());
    if (!token) return std::nullopt;
    // Base64's "+", "/" and "=" would change the query: both values are encoded.
    return "username=" + encoded(account) + "&token=" + encoded(*token);
}
