/*
 * Splits URL text into its parts and answers questions about the result. parse first rejects text
 * with a character outside the URL set, then cuts off the scheme, the authority, the fragment and
 * the query, and what remains is the path. The pieces are kept as written except for the scheme
 * and host, which become lower case so that later comparisons can be exact. Text that breaks a
 * rule gives no URL at all rather than a partial one.
 */
#include "platform/network/URL.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The characters RFC 3986 allows in a URL, plus "%" before two hex digits.
bool hasOnlyURLCharacters(std::string_view text) {
    // The percent sign is absent because it counts only with two hex digits after it: "%41"
    // passes, while "%4" at the end of the text fails the length test below.
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // isalnum depends on the locale, so the second test keeps bytes of 0x80 and above out
        // whatever the locale is.
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) continue;
        if (kAllowed.find(c) != std::string_view::npos) continue;
        if (c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Schemes outside this list may go without a host, as in "mailto:a@b", whose path is "a@b".
bool needsHost(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp";
}

} // namespace

std::optional<URL> URL::parse(std::string_view text) {
    if (text.empty() || !hasOnlyURLCharacters(text)) return std::nullopt;
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view scheme = text.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return std::nullopt;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }

    URL url;
    url.text_ = std::string(text);
    url.scheme_ = lower(scheme);
    std::string_view rest = text.substr(colon + 1);

    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        size_t end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);

        // The last "@" ends the user info, so an earlier one stays part of the user or password.
        size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            std::string_view userinfo = authority.substr(0, at);
            authority.remove_prefix(at + 1);
            size_t c = userinfo.find(':');
            url.user_ = std::string(userinfo.substr(0, c));
            if (c != std::string_view::npos) url.password_ = std::string(userinfo.substr(c + 1));
        }
        std::string_view portText;
        // Brackets keep the colons of an IPv6 address apart from the port's colon: "[::1]:8080"
        // gives host "::1" and port 8080.
        if (!authority.empty() && authority[0] == '[') {
            size_t close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            url.host_ = lower(authority.substr(1, close - 1));
            std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') return std::nullopt;
                portText = after.substr(1);
            }
        } else {
            if (authority.find_first_of("[]") != std::string_view::npos) return std::nullopt;
            size_t c = authority.rfind(':');
            url.host_ = lower(authority.substr(0, c));
            if (c != std::string_view::npos) portText = authority.substr(c + 1);
        }
        // An empty port, as in "host:", leaves port_ unset, so effectivePort falls back to the
        // scheme.
        if (!portText.empty()) {
            // Five digits keep the sum well inside an int; 99999 gets past this test and is
            // refused by the range test.
            if (portText.size() > 5) return std::nullopt;
            int port = 0;
            for (char c : portText) {
                if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
                port = port * 10 + (c - '0');
            }
            if (port > 65535) return std::nullopt;
            url.port_ = port;
        }
    }
    if (needsHost(url.scheme_) && url.host_.empty()) return std::nullopt;

    // The fragment is cut first because it may hold a "?" itself: "/a?b#c?d" gives path "/a",
    // query "b" and fragment "c?d".
    size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        url.fragment_ = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    url.path_ = std::string(rest);
    return url;
}

int URL::effectivePort() const {
    if (port_) return *port_;
    if (scheme_ == "http" || scheme_ == "ws") return 80;
    if (scheme_ == "https" || scheme_ == "wss") return 443;
    if (scheme_ == "ftp") return 21;
    return 0;
}

bool URL::hostIsIPAddress() const {
    // Sixteen bytes fit an IPv6 address, the larger of the two. inet_pton takes IPv6 without
    // brackets, which is how parse stores it.
    unsigned char buf[16];
    return inet_pton(AF_INET, host_.c_str(), buf) == 1 || inet_pton(AF_INET6, host_.c_str(), buf) == 1;
}

} // namespace platform
