#pragma once

#include <cstdint>
#include <string>

namespace station {

class Station;

// The account calls of the user and system station, with JSON bodies as the app sends them:
// - POST "/api/auth/regist/{appId}/" and "/api/system/vvcode/rl_ytx/v1.0/{appId}/" send the verification code of
//   an 11-digit number (answered in "sec_code", as the server may);
// - POST "/api/auth/login/{appId}/" (number and that code), "/api/auth/switch/{appId}/" (number and any
//   password) and "/api/auth/third/login/{appId}/" (a linked account bound to a number) sign in: the header
//   "sign_token" carries the login token and Set-Cookie the cookie "user_id";
// - POST "/api/auth/third/bind/{appId}/" and ".../unbind/{appId}/" link and unlink a linked account and a number;
// - POST "/api/auth/user/info/select/{appId}/" and ".../update/{appId}/" read and change the profile of a
//   "user_id" (the update answers "1" for a "user_bacc" that another number holds);
// - POST "/api/system/bacc/update/{appId}/" binds a fund account to the body's "device_id", and
//   "/api/system/bacc/select/{appId}/" answers the one bound to the header "device_id" ("bacc", "phone_num");
// - POST "/api/auth/personal/info/select/{appId}/" answers the broker's record of a fund account under "info".
// Those answer "errCode" ("0" on success) and "errMsg". The personal centre's calls answer "status" (0 on
// success), "message" and the record under "result": POST "/api/system/user/info/select/" and ".../update/" (by
// "userId"), and "/api/system/user/avatar/upload/" (multipart "userId" and "avatar"), whose picture GET
// "/api/system/user/avatar/<userId>.png" then serves.
struct AccountServiceOptions {
    // The code reply hands the code back in "sec_code", as a test back end does; a production server does not.
    bool codeInReply = true;
};
// The number that the messaging app's first authorisation of a launch (its first issued code) is bound to from
// the start, so that both linked-account logins can be shown: that one signs in, a later one must bind a number.
inline constexpr const char* kWeChatBoundPhone = "13800138000";
// A number whose profile lists a QQ account beside any WeChat one.
inline constexpr const char* kQQBoundPhone = "13700137000";
inline constexpr const char* kQQBoundAccount = "qq_5e8c17a0d2";
// Installs the calls; installing again (a test changing the options) starts over with fresh accounts.
void installAccountService(Station& station, uint64_t seed, AccountServiceOptions options = {});

} // namespace station
