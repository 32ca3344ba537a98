/*
 * Builds and escapes query text, hashes names and finds the app version and Documents paths. The
 * functions hold no state; a query runs from uq_appendComponentDict through
 * uq_stringConvertFromParameterDictionary to encodeUrlSting.
 */
#include "net/request_library/NSString+UQNetworking.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Text.h"

namespace UQNetworking {

std::string uq_appendComponentDict(const std::string& self, const platform::ValueDictionary& components) {
    std::string items = uq_stringConvertFromParameterDictionary(components);
    if (items.empty()) return self;
    // The items start with "&", which is cut when "?" takes its place: "list" with a=1 and b=2
    // gives "list?a=1&b=2", and "list?x=0" gives "list?x=0&a=1&b=2".
    if (self.find('?') == std::string::npos) return self + "?" + items.substr(1);
    return self + items;
}

std::string uq_stringConvertFromParameterDictionary(const platform::ValueDictionary& parameters) {
    std::string out;
    for (const auto& [key, value] : parameters) {
        // The key is not escaped, so it must already be fit for a query.
        out += "&" + key + "=" + encodeUrlSting(value.isString() ? value.asString() : value.description());
    }
    return out;
}

std::string encodeUrlSting(const std::string& text) {
    return platform::text::percentEncode(text, platform::text::AllowedCharacters::unreserved());
}

std::optional<std::string> uq_md5StringFromString(const std::string& text) {
    std::string_view bytes(text.c_str()); // up to the first zero byte
    // A text that begins with a zero byte counts as empty too.
    if (bytes.empty()) return std::nullopt;
    return platform::text::md5Hex(bytes);
}

std::string uq_appVersionString() {
    auto version = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    return version ? version->asString() : std::string();
}

std::string uq_netGetDocumentPathWithFileName(const std::string& name) {
    std::string path = platform::AppHome::documents();
    if (!name.empty()) path += "/" + name;
    return path;
}

} // namespace UQNetworking
