/*
 * Holds URL text helpers that pass to NUV_Manage, a Base64 and URL encoding pair, and JSON
 * conversion. The decoder undoes the encoder's steps in reverse order. JSON failures come back as
 * an empty text or an empty optional.
 */
#include "foundation/Base64Buffer.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"

#include <vector>

std::string NUV_PublicMethod::httpToHttpsUrl(const std::string& url, const std::string& httpsPort) {
    return NUV_Manage::nuv_httpToHttpsUrl(url, httpsPort);
}

bool NUV_PublicMethod::isContainsString(const std::string& text, const std::string& part) {
    return NUV_Manage::nuv_isContainsString(text, part);
}

std::string NUV_PublicMethod::deleteLastCharaIfMatch(const std::string& suffix, const std::string& text) {
    return NUV_Manage::nuv_deleteLastCharaIfMatch(suffix, text);
}

std::string NUV_PublicMethod::encodeFirstWithBase64SecondurlEncode(const std::string& text) {
    // The encoder is given no limit, so the buffer has to be sized by its companion function
    // first.
    std::vector<char> base64(base64EncodeBufferSize(int32_t(text.size())));
    base64_encode_buffer(base64.data(), reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()));
    // Form encoding: a space becomes "+", every byte outside the unreserved set an escape.
    static const auto kAllowed = platform::text::AllowedCharacters::unreserved().adding(" ");
    // The Base64 signs "+", "/" and "=" are escaped before spaces become "+", so the two uses of
    // plus stay apart. The text "a" gives "YQ==" and then "YQ%3D%3D".
    return platform::text::replacingOccurrences(platform::text::percentEncode(base64.data(), kAllowed), " ", "+");
}

std::optional<std::string> NUV_PublicMethod::decodeFirstWithurlEncodeSecondBase64(const std::string& text) {
    // Plus signs are replaced before unescaping; the other way round, a "+" that came from "%2B"
    // would turn into a space and damage the Base64.
    auto unescaped = platform::text::percentDecode(platform::text::replacingOccurrences(text, "+", " "));
    if (!unescaped) return std::nullopt;
    std::vector<uint8_t> bytes(base64DecodeBufferSize(unescaped->c_str()));
    const int32_t n = base64_decode_buffer(bytes.data(), unescaped->c_str());
    // The length is the decoder's count, so spare buffer room stays out and zero bytes in the data
    // are kept.
    std::string decoded(reinterpret_cast<const char*>(bytes.data()), size_t(n));
    if (!platform::text::isValidUtf8(decoded)) return std::nullopt;
    return decoded;
}

std::string NUV_PublicMethod::JsonReq(const platform::ValueArray& values, const std::vector<std::string>& keys) {
    if (values.size() != keys.size()) return "";
    platform::ValueDictionary dictionary;
    // Values and keys pair up by position, and a repeated key keeps its last value.
    for (size_t i = 0; i < keys.size(); ++i) dictionary[keys[i]] = values[i];
    auto text = platform::json::write(platform::Value(std::move(dictionary)), true);
    return text ? *text : std::string();
}

std::optional<platform::Value> NUV_PublicMethod::JsonRes(const platform::Data& data) {
    if (data.empty()) return std::nullopt;
    auto value = platform::json::parseData(data);
    // A bare number, text or null is valid JSON but is refused here; the top level must be an
    // array or a dictionary.
    if (!value || !(value->isArray() || value->isDictionary())) return std::nullopt;
    return std::move(*value);
}

std::optional<platform::Data> NUV_PublicMethod::jsonToNSData(const std::optional<platform::Value>& object) {
    if (!object) return std::nullopt;
    auto text = platform::json::write(*object, true);
    if (!text) return std::nullopt;
    return platform::Data(text->begin(), text->end());
}
