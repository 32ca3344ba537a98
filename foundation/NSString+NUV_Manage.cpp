#include "foundation/NSString+NUV_Manage.h"

#include "platform/core/Text.h"
#include "startup/NUV_SettingManager.h"

#include <algorithm>

namespace NUV_Manage {

std::string nuv_httpToHttpsUrl(const std::string& url, const std::string& httpsPort) {
    std::string host = url;
    static const std::string kHttp = "http://";
    if (auto at = host.find(kHttp); at != std::string::npos) host = host.substr(at + kHttp.size());
    if (auto colon = host.find(':'); colon != std::string::npos) host.resize(colon);
    if (auto slash = host.find('/'); slash != std::string::npos) host.resize(slash);
    return "https://" + host + ":" + httpsPort + "/";
}

bool nuv_isContainsString(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

std::string nuv_deleteLastCharaIfMatch(const std::string& suffix, const std::string& text) {
    if (text.size() >= suffix.size() && text.ends_with(suffix)) return text.substr(0, text.size() - suffix.size());
    return text;
}

std::string setPhoneHideMiddleFour(const std::string& text) {
    namespace t = platform::text;
    // A short text stands for the signed-in account's own number.
    const std::string number = t::length(text) <= 6 ? NUV_SettingManager::shareInstance()->sIdentifierId() : text;
    // Too short to hold a hidden middle: give it back rather than cut out of range.
    if (t::length(number) < 7) return number;
    return t::substringTo(number, 3) + "****" + t::substringFrom(number, 7);
}

int64_t checkIsHaveNumAndLetter(const std::string& text) {
    const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto letters = std::count_if(text.begin(), text.end(),
                                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    const std::ptrdiff_t length = std::ptrdiff_t(text.size());
    if (digits == length) return 0;
    if (letters == length) return 1;
    if (digits + letters == length) return 2;
    return 3;
}

std::string md5Encrypt(const std::string& self) { return platform::text::md5Hex(self); }

std::string nuv_changeNullStringToEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

std::string nuv_checkStringToTwoHorizontalLine(const std::optional<std::string>& text) {
    if (!text || text->empty() || *text == "%" || *text == "(null)%" || *text == "(nil)%") return "--";
    if (*text == "ABC123") return "";
    return *text;
}

std::string nuv_checkStringFloatZero(const std::optional<std::string>& text) {
    if (platform::text::floatValue(text.value_or("")) <= 0) return "--";
    return *text;
}

std::optional<platform::Value> nuv_checkStringNSNullString(const std::optional<platform::Value>& object) {
    if (!object || object->isNull()) return std::nullopt;
    return object;
}

std::string uq_switchUnit(const std::string& self) {
    const int64_t value = platform::text::integerValue(self);
    if (value <= 10000) return self;
    return platform::text::format("%0.2f万", double(value) / 10000.0);
}

} // namespace NUV_Manage
