// The account calls: verification codes, sign-in by code, password or linked account, linking, and profiles.
// Codes, user ids and tokens follow from the number and the seed, so every run gives the same ones.
#include "station/sites/AccountService.h"

#include "platform/services/MessagingApp.h"
#include "station/Routes.h"
#include "station/sites/JsonCall.h"
#include "station/sites/WeChatApiService.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace station {

namespace {

struct Profile {
    std::string userId;
    std::string phone;
    std::string nickName, realName, avatarSmall, userBacc;
};

// The personal centre's record of a user id, with the avatar last uploaded.
struct UserInfo {
    std::string name, mobileId, fundId;
    std::string avatar; // the picture's bytes
};

struct Accounts {
    uint64_t seed = 1;
    AccountServiceOptions options;
    // Handlers run on the station's thread.
    mutable std::mutex lock;
    mutable std::map<std::string, Profile> byPhone;
    mutable std::map<std::string, std::string> linked;   // linked account id -> number
    mutable std::map<std::string, std::string> qqLinked; // QQ account id -> number
    mutable std::map<std::string, std::string> funds;    // device id -> bound fund account
    mutable std::map<int64_t, UserInfo> users;           // the personal centre's records by user id

    uint64_t hash(const std::string& kind, const std::string& text) const {
        uint64_t h = 1469598103934665603ull ^ seed;
        for (unsigned char c : kind + ":" + text) h = (h ^ c) * 1099511628211ull;
        return h;
    }
    std::string code(const std::string& phone) const { return std::to_string(100000 + hash("code", phone) % 900000); }
    std::string userId(const std::string& phone) const {
        return std::to_string(10000000 + hash("user", phone) % 90000000);
    }
    std::string token(const std::string& phone) const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash("token", phone)));
        return text;
    }
    // The profile of a number, made on its first sign-in. Call with the lock held.
    Profile& profile(const std::string& phone) const {
        auto [it, made] = byPhone.try_emplace(phone);
        if (made) {
            it->second.userId = userId(phone);
            it->second.phone = phone;
            it->second.nickName = "用户" + phone.substr(phone.size() - 4);
        }
        return it->second;
    }
};

bool isNumber(const std::string& phone) {
    return phone.size() == 11 && std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A signed-in answer: the token header and the login cookie beside the body.
HttpResponse signedIn(const Accounts& accounts, const Profile& profile, platform::Value extra = {}) {
    return jsoncall::answer("0", "登录成功", std::move(extra))
        .header("sign_token", accounts.token(profile.phone))
        .header("user_lvl", "1")
        .header("Set-Cookie", "user_id=" + profile.userId + "; Path=/");
}

HttpResponse sendCode(const Accounts& accounts, const HttpRequest& request) {
    std::string phone = jsoncall::body(request)["phone_num"].asString();
    if (!isNumber(phone)) return jsoncall::answer("-1", "手机号码格式不正确");
    if (!accounts.options.codeInReply) return jsoncall::answer("0", "验证码已发送");
    return jsoncall::answer("0", "验证码已发送", platform::Value::dictionary({{"sec_code", accounts.code(phone)}}));
}

HttpResponse login(const Accounts& accounts, const HttpRequest& request) {
    auto body = jsoncall::body(request);
    std::string phone = body["phone_num"].asString();
    if (!isNumber(phone)) return jsoncall::answer("-1", "手机号码格式不正确");
    if (body["sec_code"].asString() != accounts.code(phone)) return jsoncall::answer("-2", "验证码错误");
    std::lock_guard guard(accounts.lock);
    return signedIn(accounts, accounts.profile(phone));
}

HttpResponse switchLogin(const Accounts& accounts, const HttpRequest& request) {
    auto body = jsoncall::body(request);
    std::string phone = body["phone_num"].asString();
    if (!isNumber(phone)) return jsoncall::answer("-1", "手机号码格式不正确");
    if (body["password"].asString().empty()) return jsoncall::answer("-2", "密码错误");
    std::lock_guard guard(accounts.lock);
    return signedIn(accounts, accounts.profile(phone));
}

HttpResponse thirdLogin(const Accounts& accounts, const HttpRequest& request) {
    std::string account = jsoncall::body(request)["acc_id"].asString();
    if (account.empty()) return jsoncall::answer("-1", "缺少第三方账号");
    std::lock_guard guard(accounts.lock);
    auto it = accounts.linked.find(account);
    if (it == accounts.linked.end()) return jsoncall::answer("-100002", "该微信号尚未绑定手机号");
    const Profile& profile = accounts.profile(it->second);
    return signedIn(accounts, profile, platform::Value::dictionary({{"phone_num", profile.phone}}));
}

HttpResponse thirdBind(const Accounts& accounts, const HttpRequest& request) {
    auto body = jsoncall::body(request);
    std::string phone = body["phone_num"].asString(), account = body["acc_id"].asString();
    if (!isNumber(phone) || account.empty()) return jsoncall::answer("-1", "参数错误");
    std::lock_guard guard(accounts.lock);
    auto it = accounts.linked.find(account);
    if (it != accounts.linked.end() && it->second != phone)
        return jsoncall::answer("-100003", "该微信号已绑定其他手机号");
    for (const auto& [other, number] : accounts.linked) {
        if (number == phone && other != account) return jsoncall::answer("-100004", "该手机号已绑定其他微信号");
    }
    accounts.linked[account] = phone;
    accounts.profile(phone);
    return jsoncall::answer("0", "绑定成功").header("sign_token", accounts.token(phone));
}

HttpResponse thirdUnbind(const Accounts& accounts, const HttpRequest& request) {
    auto body = jsoncall::body(request);
    std::string phone = body["phone_num"].asString(), account = body["acc_id"].asString();
    std::lock_guard guard(accounts.lock);
    auto it = accounts.linked.find(account);
    if (it == accounts.linked.end() || it->second != phone)
        return jsoncall::answer("-100005", "该微信号未绑定此手机号");
    accounts.linked.erase(it);
    return jsoncall::answer("0", "解绑成功").header("sign_token", accounts.token(phone));
}

// Runs a profile call on the profile of the body's "user_id".
template <class Call>
HttpResponse withProfile(const Accounts& accounts, const HttpRequest& request, Call call) {
    auto body = jsoncall::body(request);
    std::string user = body["user_id"].asString();
    std::lock_guard guard(accounts.lock);
    for (auto& [phone, profile] : accounts.byPhone) {
        if (profile.userId == user) return call(profile, body).header("sign_token", accounts.token(phone));
    }
    return jsoncall::answer("-1", "用户不存在");
}

HttpResponse userQuery(const Accounts& accounts, const HttpRequest& request) {
    return withProfile(accounts, request, [&](Profile& profile, const platform::Value&) {
        platform::Value third = platform::Value::array();
        std::string firstAccount;
        for (const auto& [account, phone] : accounts.linked) {
            if (phone != profile.phone) continue;
            if (firstAccount.empty()) firstAccount = account;
            third.push(platform::Value::dictionary({{"ftype", "1"}, {"acc_id", account}}));
        }
        for (const auto& [account, phone] : accounts.qqLinked) {
            if (phone == profile.phone) third.push(platform::Value::dictionary({{"ftype", "2"}, {"acc_id", account}}));
        }
        return jsoncall::answer("0", "成功",
                                platform::Value::dictionary({{"acc_id", firstAccount},
                                                             {"avatar_small", profile.avatarSmall},
                                                             {"nick_name", profile.nickName},
                                                             {"real_name", profile.realName},
                                                             {"phone_num", profile.phone},
                                                             {"user_bacc", profile.userBacc},
                                                             {"third_account", third}}));
    });
}

// The app sends every key, the ones it does not change as "": only values change a field. A fund account belongs
// to one number: binding one that another number holds is refused with "1".
HttpResponse userUpdate(const Accounts& accounts, const HttpRequest& request) {
    return withProfile(accounts, request, [&accounts](Profile& profile, const platform::Value& body) {
        const std::string bacc = body["user_bacc"].asString();
        for (const auto& [phone, other] : accounts.byPhone) {
            if (!bacc.empty() && phone != profile.phone && other.userBacc == bacc)
                return jsoncall::answer("1", "该资金账号已绑定其他手机号");
        }
        for (auto [key, field] : {std::pair<const char*, std::string*>{"nick_name", &profile.nickName},
                                  {"real_name", &profile.realName},
                                  {"avatar_small", &profile.avatarSmall},
                                  {"user_bacc", &profile.userBacc}}) {
            std::string value = body[key].asString();
            if (!value.empty()) *field = value;
        }
        return jsoncall::answer("0", "修改成功");
    });
}

// The fund accounts and the broker's customer record of the user and system station.
HttpResponse bindFund(const Accounts& accounts, const HttpRequest& request) {
    auto body = jsoncall::body(request);
    std::string bacc = body["bacc"].asString();
    if (bacc.empty()) return jsoncall::answer("-1", "资金账号不能为空");
    std::lock_guard guard(accounts.lock);
    accounts.funds[body["device_id"].asString()] = bacc;
    return jsoncall::answer("0", "绑定成功");
}

HttpResponse boundFund(const Accounts& accounts, const HttpRequest& request) {
    std::string device = request.header("device_id").value_or(jsoncall::body(request)["device_id"].asString());
    std::lock_guard guard(accounts.lock);
    auto it = accounts.funds.find(device);
    if (it == accounts.funds.end()) return jsoncall::answer("1", "未绑定资金账号");
    return jsoncall::answer(
        "0", "成功",
        platform::Value::dictionary({{"bacc", it->second}, {"phone_num", request.header("phone_num").value_or("")}}));
}

HttpResponse customer(const Accounts& accounts, const HttpRequest& request) {
    std::string bacc = jsoncall::body(request)["bacc"].asString();
    if (bacc.empty()) return jsoncall::answer("-1", "资金账号不能为空");
    const uint64_t h = accounts.hash("customer", bacc);
    static const char* managers[] = {"李经理", "王经理", "张经理"};
    return jsoncall::answer(
        "0", "成功",
        platform::Value::dictionary(
            {{"info",
              platform::Value::dictionary({{"CLIENT_ID", bacc},
                                           {"CLIENT_NAME", "客户" + bacc.substr(bacc.size() > 4 ? bacc.size() - 4 : 0)},
                                           {"BRANCH_NO", std::to_string(1000 + h % 90)},
                                           {"MANAGER_ID", std::to_string(100 + h % 900)},
                                           {"MANAGER_NAME", managers[h % 3]},
                                           {"MANAGER_TYPE", "1"},
                                           {"MANAGER_TEL", "95" + std::to_string(500 + h % 400)}})}}));
}

// The personal centre's calls answer "status" (0 on success), "message" and the record under "result".
HttpResponse userResult(const HttpRequest& request, int64_t userId, const UserInfo& user) {
    std::string avatar;
    if (!user.avatar.empty()) {
        avatar = "http://" + request.header("Host").value_or("127.0.0.1") + "/api/system/user/avatar/" +
                 std::to_string(userId) + ".png";
    }
    return HttpResponse::json(
        platform::Value::dictionary({{"status", 0},
                                     {"message", "成功"},
                                     {"result", platform::Value::dictionary({{"name", user.name},
                                                                             {"mobileId", user.mobileId},
                                                                             {"avatar", avatar},
                                                                             {"returnCode", "0"},
                                                                             {"level", "1"},
                                                                             {"fundId", user.fundId},
                                                                             {"userId", userId}})}}));
}

HttpResponse userFailure(const std::string& message) {
    return HttpResponse::json(platform::Value::dictionary({{"status", 1}, {"message", message}}));
}

HttpResponse userInfo(const Accounts& accounts, const HttpRequest& request) {
    const int64_t userId = jsoncall::body(request)["userId"].asInteger();
    if (userId <= 0) return userFailure("用户不存在");
    std::lock_guard guard(accounts.lock);
    return userResult(request, userId, accounts.users[userId]);
}

HttpResponse updateUserInfo(const Accounts& accounts, const HttpRequest& request) {
    auto body = jsoncall::body(request);
    const int64_t userId = body["userId"].asInteger();
    if (userId <= 0) return userFailure("用户不存在");
    std::lock_guard guard(accounts.lock);
    UserInfo& user = accounts.users[userId];
    for (auto [key, field] : {std::pair<const char*, std::string*>{"name", &user.name},
                              {"fundId", &user.fundId},
                              {"mobileId", &user.mobileId}}) {
        std::string value = body[key].asString();
        if (!value.empty()) *field = value;
    }
    return userResult(request, userId, user);
}

// The parts of a multipart body by name: each part's content after its blank line.
std::map<std::string, std::string> formParts(const HttpRequest& request) {
    std::map<std::string, std::string> parts;
    const std::string type = request.header("Content-Type").value_or("");
    const size_t at = type.find("boundary=");
    if (at == std::string::npos) return parts;
    const std::string delimiter = "--" + type.substr(at + 9);
    const std::string& body = request.body;
    size_t start = body.find(delimiter);
    while (start != std::string::npos) {
        start += delimiter.size();
        if (body.compare(start, 2, "--") == 0) break;
        const size_t end = body.find("\r\n" + delimiter, start);
        const size_t blank = body.find("\r\n\r\n", start);
        if (end == std::string::npos || blank == std::string::npos || blank > end) break;
        const std::string head = body.substr(start, blank - start);
        const size_t name = head.find("name=\"");
        if (name != std::string::npos) {
            const size_t close = head.find('"', name + 6);
            parts[head.substr(name + 6, close - name - 6)] = body.substr(blank + 4, end - blank - 4);
        }
        start = end + 2;
    }
    return parts;
}

HttpResponse uploadAvatar(const Accounts& accounts, const HttpRequest& request) {
    auto parts = formParts(request);
    const int64_t userId = std::atoll(parts["userId"].c_str());
    if (userId <= 0 || parts["avatar"].empty()) return userFailure("上传失败");
    std::lock_guard guard(accounts.lock);
    accounts.users[userId].avatar = parts["avatar"];
    return HttpResponse::json(platform::Value::dictionary({{"status", 0}, {"message", "上传成功"}}));
}

HttpResponse avatarPicture(const Accounts& accounts, const HttpRequest& request) {
    const std::string file = request.params.count("file") ? request.params.at("file") : "";
    std::lock_guard guard(accounts.lock);
    auto it = accounts.users.find(std::atoll(file.c_str()));
    if (it == accounts.users.end() || it->second.avatar.empty() || file != std::to_string(it->first) + ".png")
        return HttpResponse::empty(404);
    return HttpResponse::bytes(it->second.avatar, "image/png");
}

constexpr ServiceRoute<Accounts> kAccountRoutes[] = {
    {"POST", "/api/auth/regist/{appId}", sendCode},
    {"POST", "/api/system/vvcode/rl_ytx/v1.0/{appId}", sendCode},
    {"POST", "/api/auth/login/{appId}", login},
    {"POST", "/api/auth/switch/{appId}", switchLogin},
    {"POST", "/api/auth/third/login/{appId}", thirdLogin},
    {"POST", "/api/auth/third/bind/{appId}", thirdBind},
    {"POST", "/api/auth/third/unbind/{appId}", thirdUnbind},
    {"POST", "/api/auth/user/info/select/{appId}", userQuery},
    {"POST", "/api/auth/user/info/update/{appId}", userUpdate},
    {"POST", "/api/system/bacc/update/{appId}", bindFund},
    {"POST", "/api/system/bacc/select/{appId}", boundFund},
    {"POST", "/api/auth/personal/info/select/{appId}", customer},
    {"POST", "/api/system/user/info/select", userInfo},
    {"POST", "/api/system/user/info/update", updateUserInfo},
    {"POST", "/api/system/user/avatar/upload", uploadAvatar},
    {"GET", "/api/system/user/avatar/{file}", avatarPicture},
};

} // namespace

void installAccountService(Station& station, uint64_t seed, AccountServiceOptions options) {
    auto accounts = std::make_shared<Accounts>();
    accounts->seed = seed;
    accounts->options = options;
    accounts->linked[weChatUnionId(seed, platform::MessagingApp::issuedAuthCode(0))] = kWeChatBoundPhone;
    accounts->qqLinked[kQQBoundAccount] = kQQBoundPhone;
    installRoutes(station, std::shared_ptr<const Accounts>(accounts), kAccountRoutes);
}

} // namespace station
