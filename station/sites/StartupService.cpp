// The start-up service: the init login of every launch.
#include "station/sites/StartupService.h"

#include "platform/core/Clock.h"
#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/BranchService.h"
#include "station/sites/JsonCall.h"
#include "station/sites/TradeService.h"

#include <cstdio>

namespace station {

namespace {

using platform::Value;
using platform::ValueArray;

struct Startup {
    std::shared_ptr<const SampleMarket> market;
    StartupOptions options;
    std::function<std::vector<ListedStation>()> stations;
    std::string apiSecret;
};

// Noon of the day so many days from the station's today.
platform::Date dayFromToday(const Startup& s, int daysFromToday) {
    platform::DateComponents day;
    if (s.options.today) {
        std::tie(day.year, day.month, day.day) = *s.options.today;
    } else {
        day = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    }
    day.hour = 12;
    day.minute = day.second = day.nanosecond = 0;
    return platform::Calendar::date(day, platform::TimeZone::utc()).addingSeconds(daysFromToday * 86400.0);
}

// Days from the station's today as "yyyy-MM-dd".
std::string dayText(const Startup& s, int daysFromToday) {
    auto c = platform::Calendar::components(dayFromToday(s, daysFromToday), platform::TimeZone::utc());
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

// Days from the station's today as milliseconds since 1970, the form notices give their end in.
std::string dayMilliseconds(const Startup& s, int daysFromToday) {
    return std::to_string(static_cast<long long>(dayFromToday(s, daysFromToday).secondsSince1970 * 1000));
}

std::string baseOf(const ListedStation& station) {
    return "http://" + station.host + ":" + std::to_string(station.port) + "/";
}

// The broker's branches, as the branch information call describes them.
Value branchList() {
    Value list = Value::array();
    for (const auto& branch : kSampleBranches) {
        if (!branch.listed) continue;
        list.push(Value::dictionary({{"deptId", branch.code},
                                     {"deptName", branch.name},
                                     {"address", branch.address},
                                     {"phone", branch.telephone}}));
    }
    return list;
}

Value stationList(const std::vector<ListedStation>& stations) {
    ValueArray list;
    for (const auto& station : stations) {
        ValueArray modules;
        for (int t : station.profile.siteTypes) modules.emplace_back(std::to_string(t));
        list.push_back(Value::dictionary({
            {"stationIp", station.host},
            {"stationPort", std::to_string(station.port)},
            {"stationName", station.profile.name},
            {"stationHttpsPort", std::to_string(station.httpsPort)},
            {"modulelist", Value(std::move(modules))},
        }));
    }
    return Value(std::move(list));
}

// The first five A shares of the sample market, in the watch-list group "自选".
Value defaultStocks(const Startup& s, const std::string& appId) {
    ValueArray list;
    for (const auto& security : s.market->securities()) {
        if (security.codeType != 1 || (security.marketId != 1 && security.marketId != 2)) continue;
        list.push_back(Value::dictionary({{"appsId", appId},
                                          {"stock_code", security.code},
                                          {"group", "自选"},
                                          {"market_code", std::to_string(security.marketId)}}));
        if (list.size() == 5) break;
    }
    return Value(std::move(list));
}

Value notices(const Startup& s, const std::string& base) {
    auto notice = [&](const char* title, const char* funcType, const char* content) {
        return Value::dictionary({{"content", content},
                                  {"priority", "1"},
                                  {"validTime", dayMilliseconds(s, 7)},
                                  {"type", "0"},
                                  {"title", title},
                                  {"cpId", "dev"},
                                  {"srcUrl", base + "h5/notice.html"},
                                  {"userType", "0"},
                                  {"funcType", funcType},
                                  {"functionCode", "1001"}});
    };
    ValueArray list{notice("系统公告", "0", "今日行情服务正常"), notice("交易提示", "0", "请注意交易时间")};
    auto activity = notice("开户有礼", "1", "新用户开户活动");
    activity.set("imageUrl", base + "api/image/activity_480x960.png");
    list.push_back(std::move(activity));
    return Value(std::move(list));
}

// One advert of a position; the launch advert's picture is of the tall screen, the others of the small one. The
// pictures are the configuration service's, which draws them at the size their names give. The kind is a web page
// with or without its bar, or a function key (then without a link).
Value advert(const char* position, int order, const std::string& start, const std::string& end,
             const std::string& kind = "1", const std::string& link = "https://www.example.invalid/activity") {
    const std::string size = std::string(position) == "init_adv" ? "1242x2208" : "480x960";
    return Value::dictionary({{"advtTitle", std::string(position) + " " + std::to_string(order)},
                              {"advtPosition", position},
                              {"advtType", "1"},
                              {"advtContent", "活动"},
                              {"picUrl", "/api/image/" + std::string(position) + "_" + size + ".png"},
                              {"advtLinked", link},
                              {"memo", ""},
                              {"webViewLoginFlag", "0"},
                              {"src_TitleVisibility", kind},
                              {"starttime", start},
                              {"endtime", end},
                              {"ordernum", std::to_string(order)}});
}

// One advert of each position. The home page's three adverts (the forms the home adverts are read from) link the
// station's activity pages with and without the page's bar, and the quotes tab's Shanghai and Shenzhen page.
Value adverts(const Startup& s, const std::string& activityBase, bool withExpired, bool homeKinds) {
    ValueArray list;
    int order = 1;
    const std::string start = dayText(s, -1), end = dayText(s, 30);
    list.push_back(advert("init_adv", order++, start, end));
    if (homeKinds) {
        list.push_back(
            advert("home_adv", order++, start, end, "NUV_WebPageWithHead", activityBase + "activity/kaihu.html"));
        list.push_back(
            advert("home_adv", order++, start, end, "NUV_WebPageNoHead", activityBase + "activity/level2.html"));
        list.push_back(advert("home_adv", order++, start, end, "NUV_HangQingHome_HS", ""));
    } else {
        list.push_back(advert("home_adv", order++, start, end));
    }
    list.push_back(advert("trade_adv", order++, start, end));
    if (withExpired) list.push_back(advert("home_adv", order, dayText(s, -30), dayText(s, -1)));
    return Value(std::move(list));
}

Value params(const Startup& s, const ListedStation& self) {
    const std::string base = baseOf(self);
    const std::string httpsBase = "https://" + self.host + ":" + std::to_string(self.httpsPort) + "/";
    auto param = [](std::string name, std::string value) {
        return Value::dictionary({{"param_name", std::move(name)}, {"param_value", std::move(value)}});
    };
    auto list = Value::array({
        param("newsIpAndPort", base),
        param("hqDefaultRefreshTimes", "5000"),
        param("ziXuanUploadTimeInterval", "60"),
        param("loadOpenAccountWebUrl", base + "h5/openaccount/index.html"),
        param("MsgPush_ServerConfig", "[" + base + "push/login]"),
        param("MsgCenter_WebUrl", base + "msg-service/"),
        param("MsgCenter_apikey", "dev-station"),
        param("MsgCenter_apisecret", s.apiSecret),
        param("controlBottmBar", "0"),
        param("supportRZRQ", "1"),
        // The Me screen's slogan under a logged-in client's name.
        param("topPersonalInfo", "投资有道，财富常伴"),
        // The app's id in the store, for the settings screen's rating.
        param("appIdOnAppstore", "1190000002"),
    });
    // The outside portals of the ticket function keys: the station's portal pages, which show what they receive.
    for (const char* key : {"NUV_TICKET_NO_XGJH", "NUV_TICKET_NO_TGCP", "NUV_TICKET_NO_GMJJ"}) {
        list.push(param(std::string(key) + "_PortalUrl", tradePortalURL(httpsBase)));
        list.push(param(std::string(key) + "_TargetUrl", tradePortalTargetURL(httpsBase, key)));
    }
    return list;
}

HttpResponse initLogin(const Startup& s, const HttpRequest& request) {
    // The app sends its identifiers and sign token here: only over the pinned https port.
    if (!request.secure)
        return HttpResponse::json(Value::dictionary({{"errCode", "403"}, {"errMsg", "https only"}}), 403);
    const std::string softType = request.params.at("softType");
    const std::string appId = request.params.at("appId");
    const auto stations = s.stations();
    ListedStation self{"127.0.0.1", 0, 0, {}};
    if (!stations.empty()) self = stations.front();
    const std::string base = baseOf(self);
    // The activity pages are the message service's.
    std::string activityBase = base;
    for (const auto& station : stations)
        if (station.profile.serves(208)) {
            activityBase = baseOf(station);
            break;
        }
    const auto& o = s.options;

    auto body = Value::dictionary({
        {"station", stationList(stations)},
        {"versionNum", Value::array({Value::dictionary({{"betaVersionNo", o.upgrade.appBetaVersion},
                                                        {"onlineVersionNo", o.upgrade.appReleaseVersion}})})},
        {"defaultStock", defaultStocks(s, appId)},
        {"downZxgType", Value::array({Value::dictionary({{"appsId", appId}, {"type", "1"}})})},
        {"notice", notices(s, base)},
        {"upgradeInfo", upgradeInfoRecords(o.upgrade, softType)},
        {"stationConfig", Value::array({Value::dictionary({{"stationCount", o.stationCount},
                                                           {"stationLoadRange", o.stationLoadRange},
                                                           {"speedLoadRate", o.speedLoadRate}})})},
        {"appsInfo", Value::array({Value::dictionary(
                         {{"serviceHotline", kServiceHotline}, {"serviceAccountCode", broker::kServiceAccount}})})},
        {"h5UpgradePatch", h5UpgradePatchRecords(o.upgrade)},
        {"advtInfo", adverts(s, activityBase, false, true)},
        {"advtnewInfo", adverts(s, activityBase, false, false)},
        {"advtInfoV3", adverts(s, activityBase, true, true)},
        {"deptinfos", branchList()},
        {"params", params(s, self)},
        {"topAdInfo", Value::dictionary({{"title", "自选广告"},
                                         {"functionCode", "UQ_WebView"},
                                         {"srcUrl", base + "h5/zixuan-ad.html"},
                                         {"startTime", dayText(s, -1)},
                                         {"endTime", dayText(s, 30)},
                                         {"adInfoID", "7"}})},
    });
    return HttpResponse::json(body).header("user_lvl", o.userLevel).header("nuv_auth_type", o.authType);
}

// The page the watch-list advert opens.
HttpResponse watchListAdvertPage(const Startup&, const HttpRequest&) {
    return HttpResponse::bytes("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                               "content=\"width=device-width\"><title>自选广告</title></head><body><header>自选广告"
                               "</header><p>开发站的自选股广告页</p></body></html>",
                               "text/html; charset=utf-8");
}

constexpr ServiceRoute<Startup> kStartupRoutes[] = {
    {"GET", "/api/system/init/{softType}/{appId}", initLogin},
    {"GET", "/h5/zixuan-ad.html", watchListAdvertPage},
};

} // namespace

void installStartupService(Station& station, std::shared_ptr<const SampleMarket> market, StartupOptions options,
                           std::function<std::vector<ListedStation>()> stations) {
    auto state = std::make_shared<const Startup>(
        Startup{std::move(market), std::move(options), std::move(stations), jsoncall::randomHex(16)});
    installRoutes(station, state, kStartupRoutes);
}

} // namespace station
