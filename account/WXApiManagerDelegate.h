#pragma once

#include "platform/services/MessagingApp.h"

// Receives what the messaging-app login manager forwards. Only the authorisation success is required; the manager
// calls every other method only when responds() says the delegate answers it.
class WXApiManagerDelegate {
public:
    enum class Method {
        managerDidWechatAuthFail,
        managerDidRecvGetMessageReq,
        managerDidRecvShowMessageReq,
        managerDidRecvLaunchFromWXReq,
        managerDidRecvMessageResponse,
        managerDidRecvAuthResponse,
        managerDidRecvAddCardResponse,
        managerDidRecvChooseCardResponse,
        managerDidRecvChooseInvoiceResponse,
        managerDidRecvSubscribeMsgResponse,
        managerDidRecvLaunchMiniProgram,
        managerDidRecvInvoiceAuthInsertResponse,
        managerDidRecvNonTaxpayResponse,
        managerDidRecvPayInsuranceResponse,
    };
    using Request = platform::MessagingAppRequest;
    using Response = platform::MessagingAppResponse;

    virtual ~WXApiManagerDelegate() = default;
    virtual bool responds(Method) const { return false; }

    // The authorisation ended with a union id: the manager's accessTokenDic and userInfoDic hold the replies.
    virtual void managerDidWechatAuthSuccess() = 0;
    // An authorisation ended without one (refused, cancelled, or the open platform failed), so that a screen that
    // shows an overlay before it asks can take it away.
    virtual void managerDidWechatAuthFail() {}
    virtual void managerDidRecvGetMessageReq(const Request&) {}
    virtual void managerDidRecvShowMessageReq(const Request&) {}
    virtual void managerDidRecvLaunchFromWXReq(const Request&) {}
    virtual void managerDidRecvMessageResponse(const Response&) {}
    virtual void managerDidRecvAuthResponse(const Response&) {}
    virtual void managerDidRecvAddCardResponse(const Response&) {}
    virtual void managerDidRecvChooseCardResponse(const Response&) {}
    virtual void managerDidRecvChooseInvoiceResponse(const Response&) {}
    virtual void managerDidRecvSubscribeMsgResponse(const Response&) {}
    virtual void managerDidRecvLaunchMiniProgram(const Response&) {}
    virtual void managerDidRecvInvoiceAuthInsertResponse(const Response&) {}
    virtual void managerDidRecvNonTaxpayResponse(const Response&) {}
    virtual void managerDidRecvPayInsuranceResponse(const Response&) {}
};
