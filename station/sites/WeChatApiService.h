#pragma once

#include <cstdint>
#include <string>

namespace station {

class Station;

// The messaging app's open-platform API peer, as the app's login manager calls it:
// - GET "/sns/oauth2/access_token" (appid, secret, code, grant_type "authorization_code"): for the app's id and
//   secret and a code the messaging-app stand-in issued, "access_token", "openid", "unionid", "expires_in",
//   "refresh_token" and "scope"; a wrong id or secret gives {"errcode": 40125}, any other code (e.g. "invalid")
//   {"errcode": 40029}, each with "errmsg";
// - GET "/sns/userinfo" (access_token, openid): for a token it issued, "openid", "nickname", "headimgurl" and
//   "unionid"; else {"errcode": 40014}.
// Open id, union id and token follow from the code and the seed, so every run gives the same ones.
void installWeChatApiService(Station& station, uint64_t seed);
// The union id the open platform gives for an authorisation code.
std::string weChatUnionId(uint64_t seed, const std::string& code);

// The app's registration at the open platform: the id and secret of the app's settings "WXAppID" and
// "WeChatAppSecret".
inline constexpr const char* kWeChatAppId = "wx5e8c1f0a9d3b7264";
inline constexpr const char* kWeChatAppSecret = "3f9a0c7e1b5d42866e0fa1c93b7d5e24";

} // namespace station
