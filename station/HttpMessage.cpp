/*
 * Helpers for reading a received request and for building replies and faults. Header and query
 * lookups work on the raw text kept in the request and decode or compare afresh at each call, so
 * nothing is cached. The typed reply builders end in one that sets status, body and content type,
 * and further headers can be chained on. The fault builders set what their kind needs and leave
 * the repeat count at its default, until cleared.
 */
#include "station/HttpMessage.h"

#include "platform/core/Json.h"

#include <cctype>

namespace station {

namespace {
// The cast to unsigned char is needed because tolower is undefined for negative char values.
bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// Decodes in one pass, so "a%2Fb" becomes "a/b" (2 * 16 + 15 = 47) and "%2541" becomes "%41", not
// "A". A "%" without two hex digits after it, as in "50%" or "%zz", is copied as it stands.
std::string percentDecode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (c == '+' && plusAsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        if (namesEqual(n, name)) return v;
    }
    return std::nullopt;
}

std::vector<std::string> HttpRequest::headerValues(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& [n, v] : headers) {
        if (namesEqual(n, name)) out.push_back(v);
    }
    return out;
}

// Cuts the query at "&" before decoding, so an encoded "%26" stays inside its value.
// "a=1&a=2&flag" gives a = "2", as the last duplicate wins, and flag = "". Empty items, as in
// "a=1&&b=2", are skipped.
std::map<std::string, std::string> HttpRequest::queryItems() const {
    std::map<std::string, std::string> items;
    std::string_view rest = query;
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        std::string_view item = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string key = percentDecode(item.substr(0, eq), true);
        items[key] = eq == std::string_view::npos ? "" : percentDecode(item.substr(eq + 1), true);
    }
    return items;
}

HttpResponse HttpResponse::text(std::string body, int status) {
    return bytes(std::move(body), "text/plain; charset=utf-8", status);
}

// A value that cannot be written as JSON is sent as "null", with the status unchanged.
HttpResponse HttpResponse::json(const platform::Value& value, int status) {
    auto text = platform::json::write(value);
    return jsonText(text.ok() ? *text : "null", status);
}

HttpResponse HttpResponse::jsonText(std::string text, int status) {
    return bytes(std::move(text), "application/json; charset=utf-8", status);
}

HttpResponse HttpResponse::bytes(std::string data, std::string contentType, int status) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(data);
    response.headers.emplace_back("Content-Type", std::move(contentType));
    return response;
}

HttpResponse HttpResponse::empty(int status) {
    HttpResponse response;
    response.status = status;
    return response;
}

// Appends without replacing, so a name given twice goes out as two header lines.
HttpResponse& HttpResponse::header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

Fault Fault::statusCode(int status, std::string body) {
    Fault f;
    f.kind = Kind::Status;
    f.status = status;
    f.body = std::move(body);
    return f;
}

Fault Fault::delay(double seconds) {
    Fault f;
    f.kind = Kind::Delay;
    f.seconds = seconds;
    return f;
}

Fault Fault::stall() {
    Fault f;
    f.kind = Kind::Stall;
    return f;
}

Fault Fault::dropMidBody() {
    Fault f;
    f.kind = Kind::DropMidBody;
    return f;
}

Fault Fault::dropConnection() {
    Fault f;
    f.kind = Kind::DropConnection;
    return f;
}

Fault Fault::malformedBody(std::string replacement) {
    Fault f;
    f.kind = Kind::MalformedBody;
    f.body = std::move(replacement);
    return f;
}

} // namespace station
