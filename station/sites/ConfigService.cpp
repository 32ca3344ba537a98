// The configuration service: page configuration, home cards, icons and pictures.
#include "station/sites/ConfigService.h"

#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "station/Routes.h"
#include "station/sites/JsonCall.h"
#include "station/sites/StartupService.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace station {

namespace {

constexpr const char* kIconFolder = "/config/icons/";

struct Config {
    ConfigServiceOptions options;
    // Drawn pictures by name; the station's threads share them.
    mutable std::mutex mutex;
    mutable std::map<std::string, std::string> pictures;
};

// Dotted versions compared segment by segment: digits as numbers, other text as text.
int compareVersions(const std::string& a, const std::string& b) {
    auto split = [](const std::string& v) {
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            size_t dot = v.find('.', start);
            parts.push_back(v.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return parts;
    };
    auto isNumber = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    auto pa = split(a), pb = split(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        std::string x = i < pa.size() ? pa[i] : "0", y = i < pb.size() ? pb[i] : "0";
        if (isNumber(x) && isNumber(y)) {
            x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
            y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        }
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

platform::Value entry(const std::string& code, const std::string& simple, const std::string& traditional,
                      const std::string& icon, const std::string& selectedIcon = "") {
    auto e = platform::Value::dictionary({{"functionCode", code},
                                          {"simpleName", simple},
                                          {"traditionalName", traditional},
                                          {"iconUrlNor", icon},
                                          {"backgroundColor", "4898F6"},
                                          {"webViewLoginFlag", "0"}});
    if (!selectedIcon.empty()) e.set("iconUrlSel", selectedIcon);
    return e;
}

// The market pages of the quotes tab, in tab order; they carry no icons.
platform::Value marketPages() {
    const char* pages[][3] = {
        {"NUV_HangQingHome_HS", "沪深", "滬深"},      {"NUV_HangQingHome_ZS", "指数", "指數"},
        {"NUV_HangQingHome_BK", "板块", "板塊"},      {"NUV_HangQingHome_GG", "港股", "港股"},
        {"NUV_HangQingHome_GGT", "港股通", "港股通"}, {"NUV_HangQingHome_XSB", "新三板", "新三板"},
        {"NUV_HangQingHome_QQ", "全球", "全球"},      {"NUV_HangQingHome_QT", "其他", "其他"},
    };
    platform::Value list = platform::Value::array();
    for (const auto& page : pages)
        list.push(platform::Value::dictionary(
            {{"functionCode", page[0]}, {"simpleName", page[1]}, {"traditionalName", page[2]}}));
    return list;
}

// The other-markets page's groups, the item panels they name and the screens of the indices key.
void addOtherMarketPanels(platform::Value& configuration) {
    auto group = [](const char* code, const char* simple, const char* traditional) {
        return platform::Value::dictionary(
            {{"functionCode", code}, {"simpleName", simple}, {"traditionalName", traditional}});
    };
    auto item = [&](const char* code, const char* simple, const char* traditional, int64_t market, int64_t goods) {
        platform::Value e = group(code, simple, traditional);
        e.set("marketCode", market);
        e.set("goodsCode", goods);
        return e;
    };
    configuration.set("NUV_HangQingOther_FunctionList",
                      platform::Value::array({group("NUV_HangQingOther_HG", "国债回购", "國債回購"),
                                              group("NUV_HangQingOther_ZQ", "债券", "債券"),
                                              group("NUV_HangQingOther_JJ", "基金", "基金")}));
    configuration.set("NUV_HangQingOther_QingHuoFunctionList",
                      platform::Value::array({group("NUV_HangQingOther_ZS", "指数期货", "指數期貨"),
                                              group("NUV_HangQingOther_GG", "港股", "港股")}));
    configuration.set("NUV_HangQingOther_FunctionList1",
                      platform::Value::array({group("UQ_DaPan_ZS", "大盘指数", "大盤指數")}));
    configuration.set("NUV_HangQingOther_HG",
                      platform::Value::array({item("UQ_HQ_GZNHG", "国债逆回购", "國債逆回購", 2, 530)}));
    configuration.set("NUV_HangQingOther_ZQ",
                      platform::Value::array({item("HQ_Other_SHZQ", "上证债券", "上證債券", 2, 32),
                                              item("HQ_Other_SZZQ", "深证债券", "深證債券", 1, 32)}));
    configuration.set("NUV_HangQingOther_JJ",
                      platform::Value::array({item("HQ_Other_SHJJ", "上证基金", "上證基金", 2, 3),
                                              item("HQ_Other_SZJJ", "深证基金", "深證基金", 1, 3)}));
    configuration.set("NUV_HangQingOther_ZS",
                      platform::Value::array({item("UQ_DaPan_ZS", "大盘指数", "大盤指數", 3, 16),
                                              item("HQ_Other_GZQH", "股指期货", "股指期貨", 21, 590)}));
    configuration.set("NUV_HangQingOther_GG",
                      platform::Value::array({item("HQ_Other_GGZS", "港股指数", "港股指數", 5, 16)}));
}

// The older news columns: their function keys, names and the older service's column paths.
void addOlderNewsColumns(platform::Value& configuration) {
    const char* columns[][4] = {
        {"NUV_News_YaoWen", "要闻", "要聞", "N1"}, {"NUV_News_ZiXuan", "自选", "自選", "select"},
        {"NUV_News_XinGu", "新股", "新股", ""},    {"NUV_News_GongGao", "公告", "公告", "GG"},
        {"NUV_News_HangYe", "行业", "行業", "HY"}, {"NUV_News_YanBao", "研报", "研報", "YB"},
        {"NUV_News_GangGu", "港股", "港股", "HK"},
    };
    platform::Value list = platform::Value::array();
    for (const auto& c : columns) {
        platform::Value entry =
            platform::Value::dictionary({{"functionCode", c[0]}, {"simpleName", c[1]}, {"traditionalName", c[2]}});
        if (*c[3]) entry.set("webUrl", c[3]);
        list.push(std::move(entry));
    }
    configuration.set("NUV_News_FunctionList", std::move(list));
}

// The framework settings screen's groups and the rows of each: the group's code is the panel of its rows.
void addSystemSettingPanels(platform::Value& configuration) {
    auto row = [](const char* code, const char* simple, const char* traditional) {
        return platform::Value::dictionary(
            {{"functionCode", code}, {"simpleName", simple}, {"traditionalName", traditional}});
    };
    configuration.set("NUV_SystemSet_FunctionList",
                      platform::Value::array(
                          {row("SystemSet_BaseSet", "基础设置", "基礎設置"), row("SystemSet_Help", "帮助", "幫助")}));
    configuration.set("SystemSet_BaseSet",
                      platform::Value::array({row("SystemSet_BaseSet_HQRefresh", "行情刷新", "行情刷新"),
                                              row("SystemSet_BaseSet_TradeOutTime", "交易超时", "交易超時"),
                                              row("SystemSet_BaseSet_SwitchNightMode", "夜间模式", "夜間模式"),
                                              row("SystemSet_BaseSet_SwithSite", "切换站点", "切換站點"),
                                              row("SystemSet_BaseSet_Skin", "皮肤设置", "皮膚設置"),
                                              row("SystemSet_BaseSet_Language", "语言设置", "語言設置"),
                                              row("SystemSet_BaseSet_PushSet", "推送设置", "推送設置"),
                                              row("SystemSet_BaseSet_CleanCashe", "清除缓存", "清除緩存"),
                                              row("SystemSet_BaseSet_SetKLineMALine", "均线设置", "均線設置")}));
    configuration.set("SystemSet_Help",
                      platform::Value::array({row("SystemSet_Help_OperateGuide", "操作指引", "操作指引"),
                                              row("SystemSet_Help_AboutUs", "关于我们", "關於我們"),
                                              row("SystemSet_Help_Disclaimer", "免责声明", "免責聲明")}));
}

// The framework Me tab's sections, each group's code the panel of its rows, as the app's own configuration has them;
// the hotline row's address is the number the init login gives.
void addMePanels(platform::Value& configuration) {
    auto group = [](const char* code, const char* simple, const char* traditional) {
        return platform::Value::dictionary(
            {{"functionCode", code}, {"simpleName", simple}, {"traditionalName", traditional}});
    };
    auto row = [](const char* code, const char* simple, const char* traditional, const char* icon,
                  const char* url = "") {
        platform::Value e = entry(code, simple, traditional, icon);
        if (*url) e.set("webUrl", url);
        return e;
    };
    configuration.set("NUV_Me_FunctionList", platform::Value::array({group("NUV_Me_Account", "账户", "賬戶"),
                                                                     group("NUV_Me_Service", "服务", "服務"),
                                                                     group("NUV_Me_System", "系统", "系統")}));
    configuration.set("NUV_Me_Account",
                      platform::Value::array({row("NUV_IWantOpenAccount", "我要开户", "我要開戶", "shortcut_kaihu.svg"),
                                              row("NUV_MessageCenter", "消息中心", "消息中心", "message_center.svg")}));
    configuration.set("NUV_Me_Service",
                      platform::Value::array(
                          {row("NUV_OnlineService", "在线客服", "在線客服", "service_yewu.svg",
                               "http://127.0.0.1:8686/activity/online-service.html"),
                           row("NUV_UserFeedback", "意见反馈", "意見反饋", "service_ziliao.svg"),
                           row("NUV_ServiceHotline", "客服热线", "客服熱線", "me_list_hotline.svg", kServiceHotline),
                           row("NUV_AppShare", "分享给好友", "分享給好友", "me_list_share.svg"),
                           row("NUV_BusinessInfo", "业务信息", "業務信息", "me_list_branch.svg")}));
    configuration.set(
        "NUV_Me_System",
        platform::Value::array({row("NUV_SystemSet", "系统设置", "系統設置", "me_list_setting.svg"),
                                row("SystemSet_BaseSet_SwitchNightMode", "夜间模式", "夜間模式", "service_mima.svg"),
                                row("SystemSet_Help_AboutUs", "关于我们", "關於我們", "me_list_personal.svg"),
                                row("NUV_Exemption", "免责声明", "免責聲明", "service_fengxian.svg"),
                                row("SystemSet_BaseSet_ContactUs", "联系我们", "聯繫我們", "service_zhuanhu.svg"),
                                row("NUV_PocketOffice", "掌上办公", "掌上辦公", "me_list_collection.svg")}));
}

platform::Value basePageConfiguration(const Config& config);

// The framework home page's shortcut grid: two pages ending with the customise entry. Icons are the app's own
// images but one, which the app downloads from the icon folder.
platform::Value homeShortcutMenu() {
    return platform::Value::array({
        entry("NUV_HangQingHome_HS", "沪深", "滬深", "shortcut_hushen"),
        entry("NUV_HangQingHome_ZS", "指数", "指數", "shortcut_zjcc"),
        entry("NUV_HangQingHome_BK", "板块", "板塊", "shortcut_bkph"),
        entry("NUV_HangQingHome_GG", "港股", "港股", "shortcut_ggt"),
        entry("UQ_HQ_GZNHG", "国债逆回购", "國債逆回購", "shortcut_gznhg"),
        entry("NUV_RZRQ", "融资融券", "融資融券", "shortcut_rzrq"),
        entry("News", "要闻", "要聞", "shortcut_zixun"),
        entry("NewsLive", "股市直播", "股市直播", "shortcut_live"),
        entry("NUV_SM_ZDY", "自定义", "自定義", "shortcut_custom"),
    });
}

platform::Value homeShortcutOffer() {
    return platform::Value::array({
        entry("NUV_HangQingHome_GGT", "港股通", "港股通", "shortcut_ggt"),
        entry("NUV_HangQingHome_XSB", "新三板", "新三板", "shortcut_xgsg"),
        entry("NUV_HangQingHome_QQ", "全球", "全球", "shortcut_kaihu"),
        entry("UQ_DaPan_ZS", "大盘", "大盤", "shortcut_zixuan"),
    });
}

platform::Value pageConfiguration(const Config& config) {
    platform::Value configuration = basePageConfiguration(config);
    addOtherMarketPanels(configuration);
    addOlderNewsColumns(configuration);
    addSystemSettingPanels(configuration);
    addMePanels(configuration);
    return configuration;
}

platform::Value basePageConfiguration(const Config& config) {
    return platform::Value::dictionary({
        {"version", config.options.configVersion},
        {"downloadUrl", kIconFolder},
        {"NUV_Oper_Guide", platform::Value::array({entry("NUV_Guide", "引导一", "引導一", "guide/guide_1.png"),
                                                   entry("NUV_Guide", "引导二", "引導二", "guide/guide_2.png")})},
        {"NUV_HomePage_ShortcutMenu", homeShortcutMenu()},
        {"NUV_HomePage_NoAddShortcutMenu", homeShortcutOffer()},
        {"NUV_HangQingHome_FunctionList", marketPages()},
    });
}

HttpResponse answer(ConfigServiceOptions::Body form, const platform::Value& value) {
    switch (form) {
    case ConfigServiceOptions::Body::NotJson: return HttpResponse::text("<html>busy</html>");
    case ConfigServiceOptions::Body::Empty: return HttpResponse::text("");
    case ConfigServiceOptions::Body::Json: break;
    }
    return HttpResponse::json(value);
}

HttpResponse otherPage(const Config& config, const HttpRequest& request) {
    const std::string since = request.header("if-modified-since").value_or("0");
    if (compareVersions(config.options.configVersion, since) <= 0) return HttpResponse::text("");
    return answer(config.options.configuration, pageConfiguration(config));
}

using platform::Value;

Value shortcutItem(const char* title, const char* code, const char* icon) {
    return Value::dictionary({{"title", title}, {"functionCode", code}, {"imageUrl", icon}});
}

// The home page's cards in panel order: the shortcut grid (seven chosen of eleven, one icon a picture of this
// station), three adverts (two web pages of this station) of which one ended yesterday, the live and the major news,
// two course pages and the bottom service buttons (their icons below the configuration's icons). Dates follow the
// station's clock; the web entries link this station's activity pages.
Value homePageList(const std::string& host) {
    auto day = [](int days) { return jsoncall::clockText(days * 86400.0).substr(0, 10); };
    Value chosen = Value::array({shortcutItem("自选", "NUV_ZiXuan", "shortcut_zixuan"),
                                 shortcutItem("沪深", "NUV_HangQingHome_HS", "shortcut_hushen"),
                                 shortcutItem("国债逆回购", "UQ_HQ_GZNHG", "shortcut_gznhg"),
                                 shortcutItem("热门板块", "UQ_BanKuai_PH", "shortcut_bkph"),
                                 shortcutItem("新股申购", "UQ_JY_XGSG", "shortcut_xgsg"),
                                 shortcutItem("手机开户", "UQ_KaiHu", "shortcut_kaihu"),
                                 shortcutItem("融资融券", "NUV_RZRQ", "shortcut_rzrq")});
    Value all = chosen;
    all.push(shortcutItem("资讯", "NUV_ZiXun", "shortcut_zixun"));
    Value ggt = shortcutItem("港股通", "HQ_Other_GGT", "shortcut_ggt");
    ggt.set("marketCode", 5);
    ggt.set("goodsCode", 16);
    all.push(ggt);
    all.push(shortcutItem("资产详情", "UQ_JY_ZJCC", "shortcut_zjcc"));
    Value activity = shortcutItem("活动专区", "UQ_WebView", "api/image/shortcut_huodong_108x108.png");
    activity.set("srcUrl", "http://" + host + "/activity/kaihu.html");
    all.push(activity);

    auto advert = [&](int n, const char* code, int start, int end) {
        Value a = Value::dictionary({{"title", "广告" + std::to_string(n)},
                                     {"imageUrl", "api/image/ad_home_" + std::to_string(n) + "_630x280.png"},
                                     {"functionCode", code},
                                     {"startTime", day(start)},
                                     {"endTime", day(end)}});
        if (std::string(code) == "UQ_WebView") a.set("srcUrl", "http://" + host + "/activity/level2.html");
        if (std::string(code) == "NUV_WebPageWithHead") a.set("webUrl", "http://" + host + "/activity/kaihu.html");
        return a;
    };
    auto course = [](const char* title, const char* page) {
        return Value::dictionary({{"title", title}, {"srcUrl", std::string("activity/") + page + ".html"}});
    };
    return Value::array({
        Value::dictionary(
            {{"cardType", "ShortcutMenu"}, {"title", "快捷功能"}, {"itemList", chosen}, {"allItemList", all}}),
        Value::dictionary(
            {{"cardType", "AdBanner"},
             {"title", "活动推荐"},
             {"itemList", Value::array({advert(1, "NUV_WebPageWithHead", -30, 30), advert(2, "UQ_WebView", -7, 60),
                                        advert(3, "UQ_KaiHu", -30, -1)})}}),
        Value::dictionary({{"cardType", "NewsLive"}, {"title", "股市直播"}, {"description", "实时解读盘面异动"}}),
        Value::dictionary({{"cardType", "News"},
                           {"title", std::string(broker::kShortName) + "资讯"},
                           {"description", "每日精选要闻"}}),
        Value::dictionary(
            {{"cardType", "Course"},
             {"title", "投教课堂"},
             {"description", "更多课程"},
             {"itemList",
              Value::array(
                  {Value::dictionary(
                       {{"title", "新手入门"},
                        {"imageUrl", "api/image/course_1_630x280.png"},
                        {"srcUrl", "1001"},
                        {"classList", Value::array({course("如何开户", "kaihu"), course("看懂行情", "level2"),
                                                    course("新股申购", "xingu"), course("风险提示", "kaihu")})}}),
                   Value::dictionary({{"title", "进阶课程"},
                                      {"imageUrl", "api/image/course_2_630x280.png"},
                                      {"srcUrl", "1002"},
                                      {"classList", Value::array({course("十档行情", "level2")})}})})}}),
        Value::dictionary(
            {{"cardType", "BottomShortcutMenu"},
             {"itemList", Value::array({Value::dictionary({{"title", "意见反馈"},
                                                           {"functionCode", "NUV_Feedback"},
                                                           {"imageUrl", "config/icons/home_bottom_feedback.png"}}),
                                        Value::dictionary({{"title", "客服热线"},
                                                           {"functionCode", "UQ_KeFu"},
                                                           {"description", broker::kHotline},
                                                           {"imageUrl", "config/icons/home_bottom_kefu.png"}})})}}),
    });
}

// The Me screen's banner: the last element of "MineList" carries it; its pages are the station's own.
Value mineList(const std::string& host) {
    Value account = Value::dictionary(
        {{"functionCode", "NUV_MeAccount"}, {"simpleName", "我的账户"}, {"traditionalName", "我的賬戶"}});
    const char* pages[] = {"kaihu", "level2", "xingu"};
    Value banners;
    for (int n = 1; n <= 3; ++n)
        banners.push(Value::dictionary({{"imageUrl", "/api/image/mine_banner_" + std::to_string(n) + "_690x180.png"},
                                        {"srcUrl", "http://" + host + "/activity/" + pages[n - 1] + ".html"}}));
    account.set("itemList", banners);
    return Value::array({account});
}

HttpResponse homeCards(const Config& config, const HttpRequest& request) {
    const std::string host = request.header("Host").value_or("127.0.0.1");
    return answer(config.options.homeCards,
                  Value::dictionary({{"HomePageList", homePageList(host)}, {"MineList", mineList(host)}}));
}

uint64_t nameHash(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// "<width>x<height>" in the name, within bounds; 480 x 960 otherwise.
platform::Size pictureSize(const std::string& name, double fallbackWidth, double fallbackHeight) {
    for (size_t x = name.find('x'); x != std::string::npos; x = name.find('x', x + 1)) {
        size_t start = x;
        while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
        size_t end = x + 1;
        while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
        if (start == x || end == x + 1) continue;
        long w = std::strtol(name.substr(start, x - start).c_str(), nullptr, 10);
        long h = std::strtol(name.substr(x + 1, end - x - 1).c_str(), nullptr, 10);
        if (w > 0 && h > 0 && w <= 2048 && h <= 4096) return {double(w), double(h)};
    }
    return {fallbackWidth, fallbackHeight};
}

// A picture of the name: a coloured ground with a lighter band and a disc, the colours taken from the name.
std::string drawPicture(const Config& config, const std::string& name, platform::Size size) {
    {
        std::lock_guard lock(config.mutex);
        if (auto it = config.pictures.find(name); it != config.pictures.end()) return it->second;
    }
    const uint64_t h = nameHash(name);
    auto channel = [h](int shift) { return double((h >> shift) & 0xff) / 255.0; };
    auto context = platform::CairoContext::bitmap(size, 1, true);
    if (!context) return {};
    context->setFillColor(platform::Color::rgba(channel(0), channel(8), channel(16)));
    context->addRect(platform::Rect({0, 0}, size));
    context->fillPath();
    context->setFillColor(platform::Color::white(1, 0.35));
    context->addRect(platform::Rect({0, size.height * 0.6}, {size.width, size.height * 0.15}));
    context->fillPath();
    const double d = std::min(size.width, size.height) * 0.5;
    context->setFillColor(platform::Color::rgba(channel(24), channel(32), channel(40)));
    context->addEllipse(platform::Rect({(size.width - d) / 2, (size.height - d) / 3}, {d, d}));
    context->fillPath();
    auto png = context->takeImage()->pngData();
    std::string bytes = png ? std::string(png->begin(), png->end()) : std::string();
    std::lock_guard lock(config.mutex);
    config.pictures.emplace(name, bytes);
    return bytes;
}

HttpResponse picture(const Config& config, const std::string& name, platform::Size size) {
    if (name.empty() || name.back() == '/') return HttpResponse::empty(404);
    std::string bytes = drawPicture(config, name, size);
    if (bytes.empty()) return HttpResponse::empty(500);
    return HttpResponse::bytes(std::move(bytes), "image/png");
}

HttpResponse icon(const Config& config, const HttpRequest& request) {
    std::string name = request.path.substr(std::string(kIconFolder).size());
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) return HttpResponse::empty(404);
    return picture(config, name, {60, 60});
}

HttpResponse image(const Config& config, const HttpRequest& request) {
    std::string name = request.path.substr(std::string("/api/image/").size());
    return picture(config, name, pictureSize(name, 480, 960));
}

constexpr ServiceRoute<Config> kConfigRoutes[] = {
    {"POST", "/api/config/app/ui/otherpage/{mode}/{softType}/{appId}", otherPage},
    {"GET", "/api/home/card", homeCards},
    {"GET", "/config/icons/*", icon},
    {"GET", "/api/image/*", image},
};

} // namespace

void installConfigService(Station& station, const ConfigServiceOptions& options) {
    auto config = std::make_shared<Config>();
    config->options = options;
    installRoutes(station, std::shared_ptr<const Config>(config), kConfigRoutes);
}

} // namespace station
