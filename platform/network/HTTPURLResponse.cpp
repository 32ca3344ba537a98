/*
 * Works out length, MIME type and text encoding once, in the constructor, from header lines
 * already merged by name, so the accessors only return stored results. A missing or malformed
 * length stays -1.
 */
#include "platform/network/HTTPURLResponse.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

HTTPURLResponse::HTTPURLResponse(std::string url, int64_t statusCode,
                                 std::vector<std::pair<std::string, std::string>> lines)
    : url_(std::move(url)), statusCode_(statusCode), lines_(std::move(lines)) {
    for (const auto& [name, value] : lines_) fields_.add(name, value);

    auto chunked = fields_.get("Transfer-Encoding");
    // Chunks mark the end of a chunked body, so a Content-Length sent beside them is ignored.
    if (auto length = fields_.get("Content-Length");
        length && !(chunked && lower(*chunked).find("chunked") != std::string::npos)) {
        std::string text = trim(*length);
        int64_t n = -1;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text must be one non-negative number: "12" gives 12, while "12x", "-5", an
        // overflowing value or two lines joined as "5, 5" leave -1.
        if (ec == std::errc() && end == text.data() + text.size() && n >= 0) expectedContentLength_ = n;
    }
    if (auto type = fields_.get("Content-Type")) {
        std::string_view t = *type;
        size_t semi = t.find(';');
        mimeType_ = lower(trim(t.substr(0, semi)));
        // Each pass takes the text up to the next semicolon. For text/html; Charset="UTF-8" the
        // first semi is 9, and the single pass stores utf-8. Of several charsets the last one
        // wins.
        while (semi != std::string_view::npos) {
            t = t.substr(semi + 1);
            semi = t.find(';');
            std::string param = trim(t.substr(0, semi));
            size_t eq = param.find('=');
            if (eq != std::string::npos && lower(trim(param.substr(0, eq))) == "charset") {
                std::string value = trim(param.substr(eq + 1));
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                textEncodingName_ = lower(value);
            }
        }
    }
}

} // namespace platform
