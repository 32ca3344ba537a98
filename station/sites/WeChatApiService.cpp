// The messaging app's open-platform API: an access token for an issued authorisation code, then the user's record.
#include "station/sites/WeChatApiService.h"

#include "platform/services/MessagingApp.h"
#include "station/Routes.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace station {

namespace {

using platform::Value;

std::string derivedText(uint64_t seed, const char* kind, const std::string& code) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (unsigned char c : std::string(kind) + ":" + code) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

} // namespace

std::string weChatUnionId(uint64_t seed, const std::string& code) { return "uW" + derivedText(seed, "union", code); }

namespace {

struct OpenPlatform {
    uint64_t seed = 1;
    // Handlers run on the station's thread.
    mutable std::mutex lock;
    mutable std::map<std::string, std::string> codeOfToken;

    std::string derived(const char* kind, const std::string& code) const { return derivedText(seed, kind, code); }
    std::string openId(const std::string& code) const { return "oW" + derived("open", code); }
    std::string unionId(const std::string& code) const { return weChatUnionId(seed, code); }
};

HttpResponse refusal(int64_t code, const char* message) {
    return HttpResponse::json(Value::dictionary({{"errcode", code}, {"errmsg", message}}));
}

HttpResponse accessToken(const OpenPlatform& platform, const HttpRequest& request) {
    auto query = request.queryItems();
    if (query["appid"] != kWeChatAppId || query["secret"] != kWeChatAppSecret)
        return refusal(40125, "invalid appsecret");
    const auto& code = query["code"];
    if (query["grant_type"] != "authorization_code" || !platform::MessagingApp::isIssuedAuthCode(code))
        return refusal(40029, "invalid code");
    const auto token = "AT" + platform.derived("token", code);
    {
        std::lock_guard guard(platform.lock);
        platform.codeOfToken[token] = code;
    }
    return HttpResponse::json(Value::dictionary({
        {"access_token", token},
        {"expires_in", int64_t(7200)},
        {"refresh_token", "RT" + platform.derived("refresh", code)},
        {"openid", platform.openId(code)},
        {"scope", "snsapi_userinfo"},
        {"unionid", platform.unionId(code)},
    }));
}

HttpResponse userInfo(const OpenPlatform& platform, const HttpRequest& request) {
    auto query = request.queryItems();
    std::string code;
    {
        std::lock_guard guard(platform.lock);
        auto it = platform.codeOfToken.find(query["access_token"]);
        if (it != platform.codeOfToken.end()) code = it->second;
    }
    if (code.empty() || query["openid"] != platform.openId(code)) return refusal(40014, "invalid access_token");
    return HttpResponse::json(Value::dictionary({
        {"openid", platform.openId(code)},
        {"nickname", "微信用户" + code.substr(0, 4)},
        {"sex", int64_t(0)},
        {"headimgurl", "https://127.0.0.1/avatar/" + code.substr(0, 8) + ".png"},
        {"unionid", platform.unionId(code)},
    }));
}

constexpr ServiceRoute<OpenPlatform> kOpenPlatformRoutes[] = {
    {"GET", "/sns/oauth2/access_token", accessToken},
    {"GET", "/sns/userinfo", userInfo},
};

} // namespace

void installWeChatApiService(Station& station, uint64_t seed) {
    auto platform = std::make_shared<OpenPlatform>();
    platform->seed = seed;
    installRoutes(station, std::shared_ptr<const OpenPlatform>(platform), kOpenPlatformRoutes);
}

} // namespace station
