// The account calls: verification codes, sign-in by code, password or linked account, linking, and profiles.
// Codes, user ids and tokens follow from the number and the seed, so every run gives the same ones.
#include "station/sites/AccountService.h"

#include "platform/core/Json.h"
#include "station/Routes.h"

#include <algorithm>
#include <cstdio>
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

struct Accounts {
    uint64_t seed = 1;
    // Handlers run on the station's thread.
    mutable std::mutex lock;
    mutable std::map<std::string, Profile> byPhone;
    mutable std::map<std::string, std::string> linked; // linked account id -> number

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

platform::Value bodyOf(const HttpRequest& request) {
    auto body = platform::json::parse(request.body);
    return body.ok() && body.value().isDictionary() ? body.value() : platform::Value::dictionary();
}

HttpResponse answer(const std::string& code, const std::string& message, platform::Value extra = {}) {
    extra.set("errCode", code);
    extra.set("errMsg", message);
    return HttpResponse::json(extra);
}

// A signed-in answer: the token header and the login cookie beside the body.
HttpResponse signedIn(const Accounts& accounts, const Profile& profile, platform::Value extra = {}) {
    return answer("0", "登录成功", std::move(extra))
        .header("sign_token", accounts.token(profile.phone))
        .header("user_lvl", "1")
        .header("Set-Cookie", "user_id=" + profile.userId + "; Path=/");
}

HttpResponse sendCode(const Accounts& accounts, const HttpRequest& request) {
    std::string phone = bodyOf(request)["phone_num"].asString();
    if (!isNumber(phone)) return answer("-1", "手机号码格式不正确");
    return answer("0", "验证码已发送", platform::Value::dictionary({{"sec_code", accounts.code(phone)}}));
}

HttpResponse login(const Accounts& accounts, const HttpRequest& request) {
    auto body = bodyOf(request);
    std::string phone = body["phone_num"].asString();
    if (!isNumber(phone)) return answer("-1", "手机号码格式不正确");
    if (body["sec_code"].asString() != accounts.code(phone)) return answer("-2", "验证码错误");
    std::lock_guard guard(accounts.lock);
    return signedIn(accounts, accounts.profile(phone));
}

HttpResponse switchLogin(const Accounts& accounts, const HttpRequest& request) {
    auto body = bodyOf(request);
    std::string phone = body["phone_num"].asString();
    if (!isNumber(phone)) return answer("-1", "手机号码格式不正确");
    if (body["password"].asString().empty()) return answer("-2", "密码错误");
    std::lock_guard guard(accounts.lock);
    return signedIn(accounts, accounts.profile(phone));
}

HttpResponse thirdLogin(const Accounts& accounts, const HttpRequest& request) {
    std::string account = bodyOf(request)["acc_id"].asString();
    if (account.empty()) return answer("-1", "缺少第三方账号");
    std::lock_guard guard(accounts.lock);
    auto it = accounts.linked.find(account);
    if (it == accounts.linked.end()) return answer("-100002", "该微信号尚未绑定手机号");
    const Profile& profile = accounts.profile(it->second);
    return signedIn(accounts, profile, platform::Value::dictionary({{"phone_num", profile.phone}}));
}

HttpResponse thirdBind(const Accounts& accounts, const HttpRequest& request) {
    auto body = bodyOf(request);
    std::string phone = body["phone_num"].asString(), account = body["acc_id"].asString();
    if (!isNumber(phone) || account.empty()) return answer("-1", "参数错误");
    std::lock_guard guard(accounts.lock);
    auto it = accounts.linked.find(account);
    if (it != accounts.linked.end() && it->second != phone) return answer("-100003", "该微信号已绑定其他手机号");
    for (const auto& [other, number] : accounts.linked) {
        if (number == phone && other != account) return answer("-100004", "该手机号已绑定其他微信号");
    }
    accounts.linked[account] = phone;
    accounts.profile(phone);
    return answer("0", "绑定成功").header("sign_token", accounts.token(phone));
}

HttpResponse thirdUnbind(const Accounts& accounts, const HttpRequest& request) {
    auto body = bodyOf(request);
    std::string phone = body["phone_num"].asString(), account = body["acc_id"].asString();
    std::lock_guard guard(accounts.lock);
    auto it = accounts.linked.find(account);
    if (it == accounts.linked.end() || it->second != phone) return answer("-100005", "该微信号未绑定此手机号");
    accounts.linked.erase(it);
    return answer("0", "解绑成功").header("sign_token", accounts.token(phone));
}

// Runs a profile call on the profile of the body's "user_id".
template <class Call>
HttpResponse withProfile(const Accounts& accounts, const HttpRequest& request, Call call) {
    auto body = bodyOf(request);
    std::string user = body["user_id"].asString();
    std::lock_guard guard(accounts.lock);
    for (auto& [phone, profile] : accounts.byPhone) {
        if (profile.userId == user) return call(profile, body).header("sign_token", accounts.token(phone));
    }
    return answer("-1", "用户不存在");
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
        return answer("0", "成功",
                      platform::Value::dictionary({{"acc_id", firstAccount},
                                                   {"avatar_small", profile.avatarSmall},
                                                   {"nick_name", profile.nickName},
                                                   {"real_name", profile.realName},
                                                   {"phone_num", profile.phone},
                                                   {"user_bacc", profile.userBacc},
                                                   {"third_account", third}}));
    });
}

// The app sends every key, the ones it does not change as "": only values change a field.
HttpResponse userUpdate(const Accounts& accounts, const HttpRequest& request) {
    return withProfile(accounts, request, [](Profile& profile, const platform::Value& body) {
        for (auto [key, field] : {std::pair<const char*, std::string*>{"nick_name", &profile.nickName},
                                  {"real_name", &profile.realName},
                                  {"avatar_small", &profile.avatarSmall},
                                  {"user_bacc", &profile.userBacc}}) {
            std::string value = body[key].asString();
            if (!value.empty()) *field = value;
        }
        return answer("0", "修改成功");
    });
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
};

} // namespace

void installAccountService(Station& station, uint64_t seed) {
    auto accounts = std::make_shared<Accounts>();
    accounts->seed = seed;
    installRoutes(station, std::shared_ptr<const Accounts>(accounts), kAccountRoutes);
}

} // namespace station
