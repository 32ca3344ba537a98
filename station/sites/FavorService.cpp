// The watch-list cloud: one list per signed-in user, changed by replace, add and delete, read by select.
#include "station/sites/FavorService.h"

#include "platform/core/Json.h"
#include "station/Routes.h"
#include "station/sites/JsonCall.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace station {

namespace {

struct Favors {
    // Handlers run on the station's thread; tests read nothing of this directly.
    mutable std::mutex lock;
    mutable std::map<std::string, std::vector<std::string>> lists;
    mutable std::map<std::string, platform::Value> portfolios; // by "userId"
};

std::optional<std::string> userOf(const HttpRequest& request) {
    auto cookie = request.header("Cookie");
    if (!cookie) return std::nullopt;
    size_t at = 0;
    while (at < cookie->size()) {
        size_t end = cookie->find(';', at);
        if (end == std::string::npos) end = cookie->size();
        std::string pair = cookie->substr(at, end - at);
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.starts_with("user_id=") && pair.size() > 8) return pair.substr(8);
        at = end + 1;
    }
    return std::nullopt;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> items;
    size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) items.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return items;
}

std::string join(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

HttpResponse error(const std::string& code, const std::string& message) { return jsoncall::answer(code, message); }

HttpResponse ok(platform::Value extra = platform::Value::dictionary()) {
    return jsoncall::answer("0", "成功", std::move(extra));
}

// Runs a change of the user's list after the common checks.
template <class Change>
HttpResponse withList(const Favors& favors, const HttpRequest& request, Change change) {
    auto user = userOf(request);
    if (!user) return error("1", "请先登录");
    auto body = platform::json::parse(request.body.empty() ? std::string("{}") : request.body);
    if (!body.ok() || !body.value().isDictionary()) return error("2", "请求格式错误");
    std::lock_guard guard(favors.lock);
    return change(favors.lists[*user], body.value());
}

HttpResponse selectFavors(const Favors& favors, const HttpRequest& request) {
    return withList(favors, request, [](std::vector<std::string>& list, const platform::Value&) {
        return ok(platform::Value::dictionary({{"favors", join(list)}}));
    });
}

HttpResponse updateFavors(const Favors& favors, const HttpRequest& request) {
    return withList(favors, request, [](std::vector<std::string>& list, const platform::Value& body) {
        list = split(body["favors"].asString());
        return ok();
    });
}

HttpResponse addFavors(const Favors& favors, const HttpRequest& request) {
    return withList(favors, request, [](std::vector<std::string>& list, const platform::Value& body) {
        for (const auto& item : split(body["favors"].asString())) {
            if (std::find(list.begin(), list.end(), item) == list.end()) list.insert(list.begin(), item);
        }
        return ok();
    });
}

HttpResponse deleteFavors(const Favors& favors, const HttpRequest& request) {
    return withList(favors, request, [](std::vector<std::string>& list, const platform::Value& body) {
        for (const auto& item : split(body["favors"].asString())) std::erase(list, item);
        return ok();
    });
}

// The structured portfolio of a "userId", kept whole by upload and answered by download.
HttpResponse uploadPortfolio(const Favors& favors, const HttpRequest& request) {
    auto body = platform::json::parse(request.body);
    if (!body.ok() || !body.value()["portfolio"].isDictionary()) return error("2", "请求格式错误");
    const std::string user = body.value()["userId"].asString();
    if (user.empty()) return error("1", "请先登录");
    std::lock_guard guard(favors.lock);
    favors.portfolios[user] = body.value()["portfolio"];
    return ok();
}

HttpResponse downloadPortfolio(const Favors& favors, const HttpRequest& request) {
    auto body = platform::json::parse(request.body);
    const std::string user = body.ok() ? body.value()["userId"].asString() : "";
    if (user.empty()) return error("1", "请先登录");
    std::lock_guard guard(favors.lock);
    auto it = favors.portfolios.find(user);
    if (it == favors.portfolios.end()) return error("3", "云端没有自选股");
    return ok(platform::Value::dictionary({{"portfolio", it->second}}));
}

constexpr ServiceRoute<Favors> kFavorRoutes[] = {
    {"POST", "/api/system/favor/select/{appId}", selectFavors},
    {"POST", "/api/system/favor/update/{appId}", updateFavors},
    {"POST", "/api/system/favor/add/{appId}", addFavors},
    {"POST", "/api/system/favor/del/{appId}", deleteFavors},
    {"POST", "/api/system/favor/upload/v1.0/{appId}", uploadPortfolio},
    {"POST", "/api/system/favor/download/v1.0/{appId}", downloadPortfolio},
};

} // namespace

void installFavorService(Station& station) { installRoutes(station, std::make_shared<const Favors>(), kFavorRoutes); }

} // namespace station
