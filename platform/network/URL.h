#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An absolute URL as the phone system's URL type accepts it: a scheme and, for network schemes, a host.
// Text with characters a URL may not hold (blanks, non-ASCII letters, a lone "%") does not parse.
class URL {
public:
    static std::optional<URL> parse(std::string_view text);

    // The text the URL was made from, unchanged.
    const std::string& absoluteString() const { return text_; }
    const std::string& scheme() const { return scheme_; } // lower case
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    const std::string& host() const { return host_; } // lower case, IPv6 without brackets
    std::optional<int> port() const { return port_; }
    // The port the URL leads to: its own, else the scheme's default (0 when the scheme has none).
    int effectivePort() const;
    const std::string& path() const { return path_; } // as written, percent escapes kept
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    bool isHTTP() const { return scheme_ == "http" || scheme_ == "https"; }
    bool isSecure() const { return scheme_ == "https" || scheme_ == "wss"; }
    bool hostIsIPAddress() const;

    bool operator==(const URL& o) const { return text_ == o.text_; }

private:
    std::string text_;
    std::string scheme_;
    std::string user_;
    std::string password_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

} // namespace platform
