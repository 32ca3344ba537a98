// Binding and unbinding the messaging app's account on the personal centre: the SMS check of the account's own
// number, the authorisation (the manager exchanges its code once and hands over the union id), the bind call.
#include "account/NUV_IdentifyingCodeRes.h"
#include "account/NUV_UserLoginRes.h"
#include "account/PhoneCodeInput.h"
#include "account/TavVerifyPhonePopView.h"
#include "account/Tav_ThirdBindRes.h"
#include "account/Tav_ThirdUnBindRes.h"
#include "account/WXApiManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/personal/TavPersonalCenterViewController.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/services/MessagingApp.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <utility>

namespace {

constexpr const char* kWeChatAccountType = "1";
constexpr int16_t kUserService = 5;
constexpr int16_t kCodeCall = 2;

// The two error callbacks at the end use this to pick out the one call for which they show a
// message of their own. A null reply gives false, which is why they may read its fields after this
// test.
bool isCodeCall(const std::shared_ptr<ReceiverData>& reply) {
    return reply && reply->mainFun == kUserService && reply->slaveFun == kCodeCall;
}

} // namespace

// The mobile number comes from the account query and can still be empty, so sIdentifierId() stands
// in for it. Both SMS steps compare against this one value.
std::string TavPersonalCenterViewController::ownPhoneNumber() {
    auto settings = NUV_SettingManager::shareInstance();
    return settings->sMobileId.empty() ? settings->sIdentifierId() : settings->sMobileId;
}

// Runs once the unbind alert is confirmed. The stored id stays until handleUnbindReply sees
// errCode 0, so a refused call leaves the row as it was.
void TavPersonalCenterViewController::sendThirdUnbindProcess() {
    auto settings = NUV_SettingManager::shareInstance();
    NUV_BaseDataControl::sendThirdAccountUnBindReq(settings->wechatID.value_or(""), kWeChatAccountType,
                                                   settings->sMobileId, this);
}

// Start of the binding chain: the popup asks for a code, its confirm button sends the login
// request, a good login reply starts the authorisation, and the union id from that goes into the
// bind call.
void TavPersonalCenterViewController::verifyPhoneNumValidProcess() {
    mVerifyPopView = TavVerifyPhonePopView::create();
    // This controller holds the popup and the popup holds the two callbacks, so a strong pointer
    // in them would close a cycle and keep both alive.
    std::weak_ptr<TavPersonalCenterViewController> weak = sharedAs<TavPersonalCenterViewController>();
    mVerifyPopView->sendGetSMSCodeReq = [weak](const std::string& phone) {
        if (auto self = weak.lock()) self->sendGetVerifyCodeReqWithPhone(phone);
    };
    mVerifyPopView->confirmButtonOnClick = [weak](const std::string& phone, const std::string& code) {
        if (auto self = weak.lock()) self->sendVerifyPhoneNumReqWithPhone(phone, code);
    };
    mVerifyPopView->show();
}

void TavPersonalCenterViewController::sendGetVerifyCodeReqWithPhone(const std::string& phone) {
    // The check proves the number that the binding names, so only the account's own number is worth a code.
    if (phone != ownPhoneNumber()) {
        // No request goes out on this path and so no reply will follow; the popup's button is
        // enabled here for another try.
        if (mVerifyPopView) mVerifyPopView->setGetYZMButtonEnable();
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("ME_VerifyOwnPhone"));
        return;
    }
    NUV_BaseDataControl::sendIdentifyingCodeReq(phone, this);
}

void TavPersonalCenterViewController::sendVerifyPhoneNumReqWithPhone(const std::string& phone,
                                                                     const std::string& code) {
    // Compared again because the number comes afresh with the confirm tap and need not be the one
    // the code was requested for.
    if (phone != ownPhoneNumber()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("ME_VerifyOwnPhone"));
        return;
    }
    // The code is checked by way of a login request; handleWeChatReply takes the login reply as
    // the result of the check.
    NUV_BaseDataControl::sendUserLoginReq(phone, code, "", this);
}

void TavPersonalCenterViewController::verifySMSCodeSuccesss() { processWechatLogin(); }

void TavPersonalCenterViewController::processWechatLogin() {
    NUV_ProgressView::showProgressDialog("请稍候...", view());
    sendAuthRequest();
}

void TavPersonalCenterViewController::sendAuthRequest() {
    platform::MessagingApp::AuthRequest request;
    request.scope = kWeChatAuthScope;
    // In OAuth the state value ties an answer to its request, so each request takes a new one from
    // the manager.
    request.state = WXApiManager::sharedManager()->newAuthState();
    request.viewController = sharedAs<platform::Object>();
    // Without the messaging app no answer comes: the overlay goes at once.
    if (!platform::MessagingApp::shared()->sendAuthReq(request)) managerDidWechatAuthFail();
}

bool TavPersonalCenterViewController::responds(Method method) const {
    return method == Method::managerDidWechatAuthFail;
}

void TavPersonalCenterViewController::managerDidWechatAuthSuccess() {
    hideOverlay();
    auto manager = WXApiManager::sharedManager();
    accessTokenDic = manager->accessTokenDic;
    userInfoDic = manager->userInfoDic;
    wechatUnionID = accessTokenDic["unionid"].asString();
    sendThirdBindPhoneAccountProcess();
}

void TavPersonalCenterViewController::managerDidWechatAuthFail() {
    hideOverlay();
    UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("ME_WeChatAuthFailed"));
}

void TavPersonalCenterViewController::sendThirdBindPhoneAccountProcess() {
    // With no union id there is nothing to bind, and bindingUnionID_ keeps its value.
    if (wechatUnionID.empty()) return;
    // Kept apart from wechatUnionID, which another authorisation may overwrite before the reply to
    // this call arrives.
    bindingUnionID_ = wechatUnionID;
    NUV_BaseDataControl::sendThirdAccountBindReq(wechatUnionID, kWeChatAccountType,
                                                 NUV_SettingManager::shareInstance()->sMobileId, this);
}

// Takes the replies that URLDataReceiverDidFinish did not recognise as a query or an update, and
// tells them apart by the type of their data. A reply of another type is dropped without a
// message.
void TavPersonalCenterViewController::handleWeChatReply(const ReceiverData& reply) {
    if (auto code = reply.dataAs<NUV_IdentifyingCodeRes>()) {
        if (code->errCode == "0" && !code->sec_code.value_or("").empty()) {
            if (mVerifyPopView) mVerifyPopView->autoSetVerifyCodeForSIT(*code->sec_code);
        } else if (code->errCode == "0") {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_YZMSend"));
        } else {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, code->errMsg);
        }
    } else if (auto login = reply.dataAs<NUV_UserLoginRes>()) {
        // Success needs both errCode 0 and a non-empty sign_token. Otherwise the popup stays open,
        // so another code can be entered.
        if (login->errCode == "0" && !login->sign_token.value_or("").empty()) {
            if (mVerifyPopView) mVerifyPopView->dismiss();
            verifySMSCodeSuccesss();
        } else {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_RegError"));
        }
    } else if (auto bind = reply.dataAs<Tav_ThirdBindRes>()) {
        handleBindReply(*bind);
    } else if (auto unbind = reply.dataAs<Tav_ThirdUnBindRes>()) {
        handleUnbindReply(*unbind);
    }
}

void TavPersonalCenterViewController::handleBindReply(const Tav_ThirdBindRes& reply) {
    // Reads and clears the field in one step, whatever the outcome, so a refused bind leaves no id
    // behind for a later reply.
    const auto sent = std::exchange(bindingUnionID_, std::nullopt);
    if (reply.errCode == "0") {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, std::string("微信绑定成功！"));
        // Exactly the union id this call carried, whatever the manager has said since.
        NUV_SettingManager::shareInstance()->wechatID = sent.value_or(wechatUnionID);
        // The id has to be in the settings by now: the save and the reloaded row both take it from
        // there.
        syncMethodForSuccess();
        reloadTable();
    } else if (reply.errCode == "-100004") {
        showPlainAlert("绑定失败，手机号已绑定其他微信账号。请更换手机号再试！", kPhoneIsBoundAlertTag);
    } else if (reply.errCode == "-100003") {
        showPlainAlert("绑定失败，该微信已绑定其他手机号。请更换微信再试！", kWeChatIsBoundAlertTag);
    } else {
        showPlainAlert(reply.errMsg.value_or(""), kBindFailedAlertTag);
    }
}

void TavPersonalCenterViewController::handleUnbindReply(const Tav_ThirdUnBindRes& reply) {
    if (reply.errCode != "0") {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, reply.errMsg);
        return;
    }
    UQ_ShowMessage::showAutoDisappearAlertView(*this, std::string("微信解绑成功"));
    // Reset and not set to an empty string, because the row tests has_value() and an empty id
    // would still show as bound.
    NUV_SettingManager::shareInstance()->wechatID.reset();
    syncMethodForSuccess();
    reloadTable();
}

void TavPersonalCenterViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    // Done first for each kind of reply, as a failed call would otherwise leave the progress
    // overlay over the page.
    hideOverlay();
    TavBaseViewController::URLDataReceiverDidFinishButError(reply);
    if (isCodeCall(reply)) UQ_ShowMessage::showAutoDisappearAlertView(*this, reply->errorMeg);
}

void TavPersonalCenterViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                          const std::optional<platform::Error>& error) {
    hideOverlay();
    TavBaseViewController::URLDataReceiverFail(reply, error);
    // Here the text is made from the transport error, while the callback above shows the message
    // carried by the reply.
    if (isCodeCall(reply)) UQ_ShowMessage::showAutoDisappearAlertView(*this, PhoneCodeInput::failureText(error));
}
