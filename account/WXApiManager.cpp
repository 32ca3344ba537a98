/*
 * Routes the messaging app's requests and responses to a weakly held delegate and drives the login
 * that follows an authorisation. A login starts with newAuthState, whose value must come back in
 * the response; onResp then trades the code for a token, and the token reply fills the members
 * that the user-info call reads. The steps run as a chain of HTTP callbacks on the shared
 * instance, ending in the delegate's success method or in authorizationFailed.
 */
#include "account/WXApiManager.h"

#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/HTTPClient.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <cstdio>
#include <random>

namespace {

using Method = WXApiManagerDelegate::Method;
using Kind = platform::MessagingAppResponse::Kind;

// Encodes everything outside the unreserved set, so a value cannot break up the query: "a+b&c"
// goes in as "a%2Bb%26c".
std::string queryValue(const std::string& value) {
    return platform::text::percentEncode(value, platform::text::AllowedCharacters::unreserved());
}

// The reply as a dictionary; anything else (not JSON, not an object) as nothing.
std::optional<platform::Value> replyObject(const platform::Value& body) {
    // client() sets the plain HTTP serializer, so a reply is expected as raw bytes and parsed
    // here, whatever content type it was labelled with.
    const auto* bytes = body.dataPtr();
    if (!bytes) return std::nullopt;
    auto parsed = platform::json::parse(std::string(bytes->begin(), bytes->end()));
    if (!parsed.ok() || !parsed->isDictionary()) return std::nullopt;
    return *parsed;
}

} // namespace

std::shared_ptr<WXApiManager> WXApiManager::sharedManager() { return platform::LaunchScope::shared<WXApiManager>(); }

void WXApiManager::init() {
    // The engine is seeded once and shared by pointer, so copies of the function advance one
    // sequence instead of repeating each other's numbers.
    random = [engine = std::make_shared<std::mt19937_64>(std::random_device{}())] { return (*engine)(); };
}

std::string WXApiManager::newAuthState() {
    // Sixteen zero-padded hex digits and the terminator: 255 becomes "00000000000000ff". Storing
    // the text replaces an earlier state, so a response to the earlier request no longer matches.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    authState_ = text;
    return *authState_;
}

void WXApiManager::onReq(const platform::MessagingAppRequest& request) {
    APP_ASSERT_MAIN_THREAD();
    using RequestKind = platform::MessagingAppRequest::Kind;
    // The lock keeps the delegate alive through the call; with no delegate the request is dropped.
    auto target = delegate.lock();
    if (!target) return;
    switch (request.kind) {
    case RequestKind::GetMessage:
        if (target->responds(Method::managerDidRecvGetMessageReq)) target->managerDidRecvGetMessageReq(request);
        break;
    case RequestKind::ShowMessage:
        if (target->responds(Method::managerDidRecvShowMessageReq)) target->managerDidRecvShowMessageReq(request);
        break;
    case RequestKind::LaunchFromApp:
        if (target->responds(Method::managerDidRecvLaunchFromWXReq)) target->managerDidRecvLaunchFromWXReq(request);
        break;
    case RequestKind::Other: break;
    }
}

void WXApiManager::onResp(const platform::MessagingAppResponse& response) {
    APP_ASSERT_MAIN_THREAD();
    auto target = delegate.lock();
    // Does nothing without a delegate that answers the method, but does not leave onResp, so an
    // authorisation is still carried on below.
    auto forward = [&](Method method, void (WXApiManagerDelegate::*call)(const platform::MessagingAppResponse&)) {
        if (target && target->responds(method)) (target.get()->*call)(response);
    };
    switch (response.kind) {
    case Kind::SendMessage:
        forward(Method::managerDidRecvMessageResponse, &WXApiManagerDelegate::managerDidRecvMessageResponse);
        break;
    case Kind::Auth: {
        // Forwarded before the state check, so the delegate also sees responses whose state does
        // not match. It runs before authState_ is read: a newAuthState() call made inside it would
        // replace the state being compared.
        forward(Method::managerDidRecvAuthResponse, &WXApiManagerDelegate::managerDidRecvAuthResponse);
        // Only the answer to the newest request goes on, and only once: another state is not ours.
        if (!authState_ || response.state != *authState_) return;
        // Cleared before the outcome is known, so a failed answer uses the state up as well and a
        // retry needs a new one.
        authState_.reset();
        // A success without a code counts as a failure, because there is nothing to exchange for a
        // token.
        if (response.errCode != platform::MessagingAppResponse::kSuccess || !response.code || response.code->empty()) {
            authorizationFailed();
            return;
        }
        sendAccessTokenRequest(*response.code);
        break;
    }
    case Kind::AddCard:
        forward(Method::managerDidRecvAddCardResponse, &WXApiManagerDelegate::managerDidRecvAddCardResponse);
        break;
    case Kind::ChooseCard:
        forward(Method::managerDidRecvChooseCardResponse, &WXApiManagerDelegate::managerDidRecvChooseCardResponse);
        break;
    case Kind::ChooseInvoice:
        forward(Method::managerDidRecvChooseInvoiceResponse,
                &WXApiManagerDelegate::managerDidRecvChooseInvoiceResponse);
        break;
    case Kind::SubscribeMsg:
        forward(Method::managerDidRecvSubscribeMsgResponse, &WXApiManagerDelegate::managerDidRecvSubscribeMsgResponse);
        break;
    case Kind::LaunchMiniProgram:
        forward(Method::managerDidRecvLaunchMiniProgram, &WXApiManagerDelegate::managerDidRecvLaunchMiniProgram);
        break;
    case Kind::InvoiceAuthInsert:
        forward(Method::managerDidRecvInvoiceAuthInsertResponse,
                &WXApiManagerDelegate::managerDidRecvInvoiceAuthInsertResponse);
        break;
    case Kind::NonTaxpay:
        forward(Method::managerDidRecvNonTaxpayResponse, &WXApiManagerDelegate::managerDidRecvNonTaxpayResponse);
        break;
    case Kind::PayInsurance:
        forward(Method::managerDidRecvPayInsuranceResponse, &WXApiManagerDelegate::managerDidRecvPayInsuranceResponse);
        break;
    case Kind::Other: break;
    }
}

std::string WXApiManager::apiURL(const std::string& pathAndQuery) {
    // Paths begin with a slash, so trailing ones are cut from the host: "host//" and
    // "/sns/userinfo" give "host/sns/userinfo". With no host stored the result is the path alone.
    auto host = platform::UserDefaults::standard().string(kWeChatApiHostKey).value_or("");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + pathAndQuery;
}

std::shared_ptr<platform::HTTPClient> WXApiManager::client(const std::set<std::string>& contentTypes) const {
    auto http = platform::HTTPClient::create();
    http->requestSerializer = std::make_shared<platform::JSONRequestSerializer>();
    http->responseSerializer = std::make_shared<platform::HTTPResponseSerializer>();
    // An empty set keeps the serializer's own content types. The token call passes a list with
    // text types, so JSON labelled as text or HTML is accepted too.
    if (!contentTypes.empty()) http->responseSerializer->acceptableContentTypes = contentTypes;
    return http;
}

void WXApiManager::sendAccessTokenRequest(const std::string& code) {
    APP_ASSERT_MAIN_THREAD();
    const auto& appId = NUV_SettingManager::shareInstance()->sWXAppID;
    const auto secret = platform::UserDefaults::standard().string(kWeChatAppSecretKey).value_or("");
    const auto url = apiURL("/sns/oauth2/access_token?appid=" + queryValue(appId) + "&secret=" + queryValue(secret) +
                            "&code=" + queryValue(code) + "&grant_type=authorization_code");
    std::weak_ptr<WXApiManager> weak = sharedAs<WXApiManager>();
    auto http = client({"text/html", "application/json", "text/json", "text/plain"});
    // Both callbacks capture the client to keep it alive after this method returns, but hold the
    // manager weakly, so a late reply does not prolong its life.
    http->GET(
        url, platform::Value(), nullptr,
        [weak, http](const platform::HTTPTaskPtr&, const platform::Value& body) {
            auto self = weak.lock();
            if (!self) return;
            auto reply = replyObject(body);
            // The members are overwritten before the reply is judged, so a refused login does not
            // leave an earlier login's token and ids behind.
            self->accessTokenDic = reply.value_or(platform::Value::dictionary({}));
            self->accessToken = self->accessTokenDic["access_token"].asString();
            self->openID = self->accessTokenDic["openid"].asString();
            self->wechatUnionID = self->accessTokenDic["unionid"].asString();
            // The open platform answers its refusals as data: without a union id there is no login to go on with.
            if (!reply || reply->contains("errcode") || self->wechatUnionID.empty()) {
                self->authorizationFailed();
                return;
            }
            self->sendWXUserInfoRequest();
        },
        [weak, http](const platform::HTTPTaskPtr&, const platform::Error&) {
            if (auto self = weak.lock()) self->authorizationFailed();
        });
}

void WXApiManager::sendWXUserInfoRequest() {
    APP_ASSERT_MAIN_THREAD();
    // Reads the token and open id from the members, so it must run after a token reply has filled
    // them.
    const auto url = apiURL("/sns/userinfo?access_token=" + queryValue(accessToken) + "&openid=" + queryValue(openID));
    std::weak_ptr<WXApiManager> weak = sharedAs<WXApiManager>();
    auto http = client({});
    http->GET(
        url, platform::Value(), nullptr,
        [weak, http](const platform::HTTPTaskPtr&, const platform::Value& body) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before the delegate is told, so it can read the reply at once. A body that is
            // not a JSON object becomes an empty dictionary and the login still succeeds, since
            // the union id is already known; the delegate must allow for missing fields.
            self->userInfoDic = replyObject(body).value_or(platform::Value::dictionary({}));
            if (auto target = self->delegate.lock()) target->managerDidWechatAuthSuccess();
        },
        [weak, http](const platform::HTTPTaskPtr&, const platform::Error&) {
            if (auto self = weak.lock()) self->authorizationFailed();
        });
}

// The common end of an unsuccessful login: a refused or cancelled authorisation, a token reply
// without a usable union id, or an HTTP failure of either call.
void WXApiManager::authorizationFailed() {
    auto target = delegate.lock();
    if (target && target->responds(Method::managerDidWechatAuthFail)) target->managerDidWechatAuthFail();
}
