#include "foundation/NSString+NUV_Manage.h"

#include "platform/core/Text.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <algorithm>
#include <functional>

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

namespace {

bool measurable(const std::optional<std::string>& text, const std::optional<platform::Font>& font) {
    return text && !text->empty() && font;
}

platform::Size measure(const std::string& text, platform::Size maxSize, const platform::TextAttributes& attributes) {
    platform::TextLayoutOptions options;
    options.maxSize = maxSize;
    return platform::TextMeasurer::current().layout(platform::AttributedString(text, attributes), options).size;
}

platform::TextAttributes fontOnly(const platform::Font& font) {
    platform::TextAttributes attributes;
    attributes.font = font;
    return attributes;
}

bool draw(const std::optional<platform::Font>& font, const platform::Color& color,
          const std::optional<std::string>& text,
          const std::function<void(platform::GraphicsContext&, const platform::AttributedString&)>& how) {
    auto* context = platform::GraphicsContext::current();
    if (!font || !text || text->empty() || !context) return false;
    platform::TextAttributes attributes = fontOnly(*font);
    attributes.foregroundColor = color;
    how(*context, platform::AttributedString(*text, attributes));
    return true;
}

} // namespace

platform::Size nuv_stringSize(const std::optional<std::string>& text, platform::Size maxSize,
                              const std::optional<platform::Font>& font) {
    if (!measurable(text, font)) return {};
    return measure(*text, maxSize, fontOnly(*font));
}

platform::Size nuv_stringSize(const std::optional<std::string>& text, platform::Size maxSize,
                              const std::optional<platform::Font>& font, const platform::TextAttributes& attributes) {
    if (!measurable(text, font)) return {};
    return measure(*text, maxSize, attributes);
}

platform::Size nuv_stringSize(const std::optional<std::string>& text, platform::Size maxSize,
                              const std::optional<platform::Font>& font, double lineSpacing) {
    platform::Size size = nuv_stringSize(text, maxSize, font);
    const double oneLine = nuv_stringSize(text, font).height;
    if (oneLine > 0) size.height += size.height / oneLine * lineSpacing;
    return size;
}

platform::Size nuv_stringSize(const std::optional<std::string>& text, const std::optional<platform::Font>& font) {
    constexpr double kUnlimited = platform::TextLayoutOptions::kUnlimited;
    return nuv_stringSize(text, {kUnlimited, kUnlimited}, font);
}

bool nuv_drawAtPoint(platform::Point point, const std::optional<platform::Font>& font, const platform::Color& color,
                     const std::optional<std::string>& text) {
    return draw(font, color, text, [&](auto& context, const auto& styled) { context.drawText(styled, point); });
}

bool nuv_drawInRect(const platform::Rect& rect, const std::optional<platform::Font>& font, const platform::Color& color,
                    const std::optional<std::string>& text) {
    return draw(font, color, text, [&](auto& context, const auto& styled) { context.drawText(styled, rect); });
}

} // namespace NUV_Manage
