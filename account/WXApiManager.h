#pragma once

#include "account/WXApiManagerDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/services/MessagingApp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform {
class HTTPClient;
}

// Receives what the messaging app hands back (requests, share results, login authorisations) and forwards each to
// its delegate by kind. An approved authorisation that answers the state the manager gave it becomes the open
// platform's access-token call, then its user-info call, then managerDidWechatAuthSuccess. The app secret goes
// into the access-token query, as the open platform requires; it is never logged. One per launch; main thread only.
class WXApiManager : public platform::Object, public platform::MessagingAppDelegate {
    APP_OBJECT(WXApiManager, platform::Object)

public:
    // Settings beside "WXAppID": the app secret and the open platform's API host.
    static constexpr const char* kWeChatAppSecretKey = "WeChatAppSecret";
    static constexpr const char* kWeChatApiHostKey = "WeChatApiHost";
    // The authorisation's scope.
    static constexpr const char* kAuthScope = "snsapi_userinfo";

    static std::shared_ptr<WXApiManager> sharedManager();

    std::weak_ptr<WXApiManagerDelegate> delegate;
    platform::Value accessTokenDic;
    platform::Value userInfoDic;
    std::string accessToken;
    std::string openID;
    std::string wechatUnionID;
    // Where the authorisation states come from; tests pin it.
    std::function<uint64_t()> random;

    // A new state for the next authorisation request; only a response carrying the newest one goes on.
    std::string newAuthState();

    void onReq(const platform::MessagingAppRequest& request) override;
    void onResp(const platform::MessagingAppResponse& response) override;

    void sendAccessTokenRequest(const std::string& code);
    void sendWXUserInfoRequest();

protected:
    WXApiManager() = default;
    void init();

private:
    void authorizationFailed();
    std::shared_ptr<platform::HTTPClient> client(const std::set<std::string>& contentTypes) const;
    static std::string apiURL(const std::string& pathAndQuery);

    std::optional<std::string> authState_;
};
