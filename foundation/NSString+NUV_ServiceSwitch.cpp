#include "foundation/NSString+NUV_ServiceSwitch.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedKeys.h"
#include "foundation/NUV_LocalizedText.h"

#include <algorithm>

namespace NUV_ServiceSwitch {

namespace {
// One table row: the codes or name parts it matches, and its image.
struct Row {
    std::vector<const char*> keys;
    const char* image;
};

bool isOneOf(const std::string& text, const std::vector<const char*>& set) {
    return std::any_of(set.begin(), set.end(), [&](const char* s) { return text == s; });
}

bool containsAny(const std::string& text, const std::vector<const char*>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* p) { return NUV_Manage::nuv_isContainsString(text, p); });
}
} // namespace

std::string nuv_urlErrorMsgWithErrorCode(int64_t errorCode) {
    auto busy = [] {
        return NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey(NUV_LocalizedKeys::kNetWorkBusy);
    };
    switch (errorCode) {
    case -1009: // not connected
    case -1004: // cannot connect to host
    case -1002: // unsupported URL
    case -1000: // bad URL
        return busy() + "...";
    case -999: // cancelled
        return busy() + ".";
    case 400500: return busy() + "！！！";
    default: // -1001 (timed out) and every other code
        return NUV_LocalizedText(NUV_LocalizedKeys::kNetWorkTimeOut) + "..";
    }
}

std::string nuv_systemPostTypeWithCode(const std::string& type) {
    if (type == "A") return "紧急公告";
    if (type == "B") return "上交所公告";
    if (type == "C") return "深交所公告";
    return "其它公告";
}

std::vector<std::string> nuv_getAllFlagImageName() {
    return {"unknown_global.svg",    "China_global.svg",      "Brazil_global.svg",    "Russia_global.svg",
            "HongKong_global.svg",   "Germany_global.svg",    "France_global.svg",    "Singapore_global.svg",
            "England_global.svg",    "DowJones_global.svg",   "Canada_global.svg",    "Switzerland_global.svg",
            "Korea_global.svg",      "Japan_global.svg",      "India_global.svg",     "COMEX_Gold_blobal.svg",
            "Sweden_global.svg",     "Austria_global.svg",    "Belgium_global.svg",   "Finland_global.svg",
            "Denmark_global.svg",    "Poland_global.svg",     "Norway_global.svg",    "Mexico_global.svg",
            "Argentina_global.svg",  "Venezuela_global.svg",  "Chile_global.svg",     "Peru_global.svg",
            "Italy_global.svg",      "Spain_global.svg",      "Holland_global.svg",   "Greece_global.svg",
            "Ireland_global.svg",    "NewZealand_global.svg", "Australia_global.svg", "Malaysia_global.svg",
            "Indonesia_global.svg",  "Thailand_global.svg",   "Vietnam_global.svg",   "Pakistan_global.svg",
            "Philippines_global.svg"};
}

std::string nuv_getFlagImageNameWithCode(const std::string& code) {
    static const Row kRows[] = {
        {{"800005", "800006", "800009", "800008", "800016", "800007", "800004", "800003"}, "China_global.svg"},
        {{"800010"}, "Brazil_global.svg"},
        {{"800013"}, "Russia_global.svg"},
        {{"800002", "800000", "800001"}, "HongKong_global.svg"},
        {{"800019"}, "Germany_global.svg"},
        {{"800023"}, "unknown_global.svg"},
        {{"800020"}, "France_global.svg"},
        {{"800015"}, "Singapore_global.svg"},
        {{"800021"}, "England_global.svg"},
        {{"800022"}, "unknown_global.svg"},
        {{"800024"}, "DowJones_global.svg"},
        {{"800011"}, "Canada_global.svg"},
        {{"800012"}, "Switzerland_global.svg"},
        {{"800017"}, "Korea_global.svg"},
        {{"800018"}, "Japan_global.svg"},
        {{"800014"}, "India_global.svg"},
    };
    for (const auto& [codes, image] : kRows)
        if (isOneOf(code, codes)) return image;
    return "China_global.svg";
}

std::string nuv_getImageNameWithName(const std::string& name) {
    if (isOneOf(name, {"800005", "800006", "800009", "800008"}) || containsAny(name, {"台湾加权", "海峡中国"}) ||
        isOneOf(name, {"800007", "800004", "800003"}))
        return "China_global.svg";
    // First matching row wins.
    static const Row kContains[] = {
        {{"巴西股市"}, "Brazil_global.svg"},    {{"俄罗斯"}, "Russia_global.svg"},
        {{"香港"}, "HongKong_global.svg"},      {{"德国股市"}, "Germany_global.svg"},
        {{"法国股市"}, "France_global.svg"},    {{"新加坡"}, "Singapore_global.svg"},
        {{"英国股市"}, "England_global.svg"},   {{"道琼工业", "NASDAQ", "S&P 500"}, "DowJones_global.svg"},
        {{"加拿大"}, "Canada_global.svg"},      {{"瑞士"}, "Switzerland_global.svg"},
        {{"韩国股市"}, "Korea_global.svg"},     {{"日经225"}, "Japan_global.svg"},
        {{"印度股市"}, "India_global.svg"},     {{"CBOE黄金"}, "COMEX_Gold_blobal.svg"},
        {{"瑞典股市"}, "Sweden_global.svg"},    {{"奧地利"}, "Austria_global.svg"},
        {{"比利時"}, "Belgium_global.svg"},     {{"芬兰"}, "Finland_global.svg"},
        {{"丹麦"}, "Denmark_global.svg"},       {{"波兰"}, "Poland_global.svg"},
        {{"挪威"}, "Norway_global.svg"},        {{"墨西哥"}, "Mexico_global.svg"},
        {{"阿根廷"}, "Argentina_global.svg"},   {{"委內瑞拉"}, "Venezuela_global.svg"},
        {{"智利"}, "Chile_global.svg"},         {{"秘鲁"}, "Peru_global.svg"},
        {{"意大利"}, "Italy_global.svg"},       {{"西班牙"}, "Spain_global.svg"},
        {{"荷兰"}, "Holland_global.svg"},       {{"希腊"}, "Greece_global.svg"},
        {{"爱尔兰"}, "Ireland_global.svg"},     {{"新西兰"}, "NewZealand_global.svg"},
        {{"澳洲"}, "Australia_global.svg"},     {{"马来西亚"}, "Malaysia_global.svg"},
        {{"印尼"}, "Indonesia_global.svg"},     {{"泰国"}, "Thailand_global.svg"},
        {{"越南"}, "Vietnam_global.svg"},       {{"巴基斯坦"}, "Pakistan_global.svg"},
        {{"菲律宾"}, "Philippines_global.svg"},
    };
    for (const auto& [parts, image] : kContains)
        if (containsAny(name, parts)) return image;
    return "unknown_global.svg";
}

std::string nuv_getCurrencyImageNameWithCode(const std::string& code) {
    static const Row kRows[] = {
        {{"LCPS", "LZNS", "LALS"}, "England_global.svg"},
        {{"GLNZ", "CONZ"}, "DowJones_global.svg"},
        {{"USD2THB", "USD2SEK", "USD2CHF", "USD2RUR"}, "unknown_global.svg"},
        {{"USD2KRW"}, "America_Korea.svg"},
        {{"USD2HKD"}, "America_Hongkong.svg"},
        {{"USD2JPY"}, "America_Japan.svg"},
        {{"GBP2USD"}, "Pound_America.svg"},
        {{"EUR2USD"}, "Europe_America.svg"},
        {{"USD2RMB"}, "America_China.svg"},
        {{"AUD2USD"}, "Australia_America.svg"},
    };
    for (const auto& [codes, image] : kRows)
        if (isOneOf(code, codes)) return image;
    return "unknown_global.svg";
}

} // namespace NUV_ServiceSwitch
