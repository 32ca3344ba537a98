#include "station/sites/JsonCall.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"

#include <openssl/rand.h>

#include <charconv>
#include <cstdio>
#include <vector>

namespace station::jsoncall {

platform::Value body(const HttpRequest& request) {
    auto parsed = platform::json::parse(request.body);
    return parsed.ok() && parsed.value().isDictionary() ? parsed.value() : platform::Value::dictionary();
}

HttpResponse answer(const std::string& code, const std::string& message, platform::Value extra) {
    extra.set("errCode", code);
    extra.set("errMsg", message);
    return HttpResponse::json(extra);
}

int wholeNumber(const std::string& text, int fallback) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string clockText(double secondsFromNow) {
    // Station handlers run off the main thread: calendar components, not the app's date formatter.
    auto c = platform::Calendar::components(platform::Clock::now().addingSeconds(secondsFromNow),
                                            platform::Clock::localTimeZone());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), int(raw.size())) != 1) return {};
    std::string hex;
    char pair[3];
    for (unsigned char b : raw) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        hex += pair;
    }
    return hex;
}

} // namespace station::jsoncall
