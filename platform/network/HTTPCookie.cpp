/*
 * Turns a Set-Cookie field into a cookie scoped to the URL that sent it, and later decides which
 * requests that cookie goes with. Parsing gathers the attributes first and settles expiry, domain
 * and path only once they are all read, so their order in the field does not matter. The domain
 * rule that accepts a cookie is the same helper that later matches it to a request. Nothing here
 * keeps state between calls; dropping expired cookies is left to the caller.
 */
#include "platform/network/HTTPCookie.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool domainMatches(const std::string& host, const std::string& domain) {
    if (host == domain) return true;
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

// The cookie path must not be empty, since its last character is read. "/docs" covers "/docs/a"
// but not "/docsearch".
bool pathMatches(std::string_view requestPath, const std::string& cookiePath) {
    if (requestPath == cookiePath) return true;
    if (requestPath.substr(0, cookiePath.size()) != cookiePath) return false;
    // The index is in range: the request path starts with the cookie path and differs from it, so
    // it is longer.
    return cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

std::string requestPathOf(const URL& url) { return url.path().empty() ? "/" : url.path(); }

// The directory of the request path without its last slash: "/a/b/c" gives "/a/b", and "/a" gives
// "/".
std::string defaultPath(const URL& url) {
    std::string path = url.path();
    if (path.empty() || path[0] != '/') return "/";
    size_t last = path.rfind('/');
    return last == 0 ? "/" : path.substr(0, last);
}

// The colon (0x3A) is left out on purpose of the ranges, so "08:49:37" stays one token; '-' is
// inside them, so "06-Nov-94" splits into three.
bool isDelimiter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u == 0x09 || (u >= 0x20 && u <= 0x2F) || (u >= 0x3B && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}

// Reads the leading run of digits and fails when its length is outside the limits; other
// characters may follow it. Thus "1994" read with a limit of two is refused rather than cut to 19,
// which keeps a year from being taken as a day.
bool readDigits(std::string_view token, size_t minDigits, size_t maxDigits, int& out, std::string_view* rest) {
    size_t n = 0;
    while (n < token.size() && std::isdigit(static_cast<unsigned char>(token[n]))) ++n;
    if (n < minDigits || n > maxDigits) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) out = out * 10 + (token[i] - '0');
    if (rest) *rest = token.substr(n);
    return true;
}

// Days from 1970-01-01 in the Gregorian calendar. Years are counted from March, so a leap day
// falls at the end of the year; an era is 400 years, or 146097 days. For 1970-01-01: y = 1969, era
// = 4, yoe = 369, doy = 306, doe = 135080, and 584388 + 135080 - 719468 = 0.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

} // namespace

std::optional<Date> HTTPCookie::parseCookieDate(std::string_view text) {
    static constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                              "jul", "aug", "sep", "oct", "nov", "dec"};
    // Each part is filled by the first token that fits it, tried in the order time, day, month,
    // year. In "Sun, 06 Nov 1994 08:49:37 GMT", "Sun" and "GMT" fit nothing and are skipped.
    std::optional<int> hour, minute, second, day, month, year;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDelimiter(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isDelimiter(text[i])) ++i;
        std::string_view token = text.substr(start, i - start);
        if (token.empty()) continue;
        if (!hour) {
            int h, m, s;
            std::string_view rest;
            if (readDigits(token, 1, 2, h, &rest) && !rest.empty() && rest[0] == ':' &&
                readDigits(rest.substr(1), 1, 2, m, &rest) && !rest.empty() && rest[0] == ':' &&
                readDigits(rest.substr(1), 1, 2, s, nullptr)) {
                hour = h, minute = m, second = s;
                continue;
            }
        }
        int n;
        if (!day && readDigits(token, 1, 2, n, nullptr)) {
            day = n;
            continue;
        }
        if (!month && token.size() >= 3) {
            std::string prefix = lower(token.substr(0, 3));
            auto it = std::find(std::begin(kMonths), std::end(kMonths), prefix);
            if (it != std::end(kMonths)) {
                month = int(it - std::begin(kMonths)) + 1;
                continue;
            }
        }
        // Reached by a two-digit number only once the day is taken, so in "06-Nov-94" the 94
        // becomes the year.
        if (!year && readDigits(token, 2, 4, n, nullptr)) year = n;
    }
    if (!hour || !day || !month || !year) return std::nullopt;
    int y = *year;
    // Two-digit years: 94 becomes 1994 and 37 becomes 2037.
    if (y >= 70 && y <= 99) y += 1900;
    if (y >= 0 && y <= 69) y += 2000;
    if (*day < 1 || *day > 31 || y < 1601 || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    int64_t days = daysFromCivil(y, unsigned(*month), unsigned(*day));
    return Date::fromSecondsSince1970(double(days * 86400 + *hour * 3600 + *minute * 60 + *second));
}

std::optional<HTTPCookie> HTTPCookie::fromSetCookie(std::string_view field, const URL& url, Date now) {
    size_t semi = field.find(';');
    std::string_view pair = field.substr(0, semi);
    // Only the first '=' splits the pair, so a value may itself contain '='.
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    HTTPCookie cookie;
    cookie.name = std::string(trim(pair.substr(0, eq)));
    cookie.value = std::string(trim(pair.substr(eq + 1)));
    if (cookie.name.empty()) return std::nullopt;
    cookie.creationDate = now;

    std::optional<std::string> domainAttribute;
    std::optional<std::string> pathAttribute;
    std::optional<Date> expires;
    std::optional<double> maxAge;
    std::string_view rest = semi == std::string_view::npos ? std::string_view() : field.substr(semi + 1);
    while (!rest.empty()) {
        size_t next = rest.find(';');
        std::string_view attribute = rest.substr(0, next);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        size_t aeq = attribute.find('=');
        std::string key = lower(trim(attribute.substr(0, aeq)));
        std::string_view value = aeq == std::string_view::npos ? std::string_view() : trim(attribute.substr(aeq + 1));
        if (key == "expires") {
            // An unreadable date is ignored and does not reject the cookie.
            if (auto d = parseCookieDate(value)) expires = d;
        } else if (key == "max-age") {
            int64_t seconds = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The whole value must be one number that fits; "10x", an empty value or an overflow
            // is ignored, and Expires can then still apply.
            if (ec == std::errc() && end == value.data() + value.size()) maxAge = double(seconds);
        } else if (key == "domain") {
            std::string_view d = value;
            if (!d.empty() && d[0] == '.') d.remove_prefix(1);
            if (!d.empty()) domainAttribute = lower(d);
        } else if (key == "path") {
            if (!value.empty() && value[0] == '/') pathAttribute = std::string(value);
        } else if (key == "secure") {
            cookie.secure = true;
        } else if (key == "httponly") {
            cookie.httpOnly = true;
        }
    }

    // Max-Age wins over Expires wherever each stands in the field. Zero or less becomes the epoch,
    // an expiry already past, which makes the store delete the cookie.
    if (maxAge) {
        cookie.expiresDate = *maxAge <= 0 ? Date::fromSecondsSince1970(0) : now.addingSeconds(*maxAge);
    } else if (expires) {
        cookie.expiresDate = expires;
    }

    const std::string& host = url.host();
    if (domainAttribute && *domainAttribute != host) {
        // A domain cookie must cover the host, never from an IP address, never for a bare top-level name.
        if (url.hostIsIPAddress() || domainAttribute->find('.') == std::string::npos ||
            !domainMatches(host, *domainAttribute))
            return std::nullopt;
        cookie.domain = *domainAttribute;
        cookie.hostOnly = false;
    } else {
        cookie.domain = host;
        cookie.hostOnly = true;
    }
    cookie.path = pathAttribute ? *pathAttribute : defaultPath(url);
    // A Secure cookie is refused when it did not arrive over a secure URL.
    if (cookie.secure && !url.isSecure()) return std::nullopt;
    return cookie;
}

// Checks scope only, not expiry.
bool HTTPCookie::matches(const URL& url) const {
    const std::string& host = url.host();
    if (hostOnly ? host != domain : !domainMatches(host, domain)) return false;
    if (secure && !url.isSecure()) return false;
    return pathMatches(requestPathOf(url), path);
}

std::map<std::string, std::string> HTTPCookie::requestHeaderFields(const std::vector<HTTPCookie>& cookies) {
    std::map<std::string, std::string> out;
    if (cookies.empty()) return out;
    std::string text;
    for (const auto& c : cookies) {
        if (!text.empty()) text += "; ";
        text += c.name + "=" + c.value;
    }
    out["Cookie"] = text;
    return out;
}

} // namespace platform
