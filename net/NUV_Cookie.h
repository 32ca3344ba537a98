#pragma once

#include "net/request_library/UQRequestCookieServer.h"
#include "platform/core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The login cookies: the last Set-Cookie text of a station's JSON reply, kept in "cookiesStringData.json" in
// Documents and sent back as "Cookie" to the broker's own stations only, as name=value pairs without the
// attributes. Screens read single values ("user_id") out of the same text; logout deletes the file.
class NUV_Cookie : public platform::Object, public UQRequestCookieServer {
    APP_OBJECT(NUV_Cookie, platform::Object)
public:
    static constexpr const char* kCookiesStringFileName = "cookiesStringData.json";
    static constexpr const char* kCookiesArrayFileName = "cookiesArrayData.json"; // the older store
    static constexpr const char* kSetCookieKey = "Set-Cookie";

    // The one store of the launch; main thread only.
    static std::shared_ptr<NUV_Cookie> getInstace();

    // The header fields for a request to the URL: {"Cookie": "n1=v1; n2=v2"} when the URL leads to one of
    // the stations of the site table and a text is stored; nothing otherwise. The older archived store is not
    // read: its keyed-archive format does not exist on this platform, so it can only be deleted.
    // As the request library's cookie server it is given the bare host instead (a text without "://"): any
    // port of a station's host then gets them.
    std::map<std::string, std::string> getNSHTTPCookieWithUrlstr(const std::string& url) const override;
    // {"Cookie": "n1=v1; n2=v2"} of the cookies of a stored Set-Cookie text; nothing when it has none.
    static std::map<std::string, std::string> cookieHeaderFields(const std::optional<std::string>& setCookieText);

    // Stores the text (replacing the previous one) and deletes the older store; an empty text stores nothing.
    void saveCookieArray(const std::string& setCookieText) override;
    // Writes the text atomically to the path; an empty text writes nothing and answers false.
    bool saveCookieArray(const std::string& setCookieText, const std::string& path);
    void deleteOldCookiesArray();
    // The file's text; none when it is missing or not UTF-8.
    std::optional<std::string> cookieArrFromFilepath(const std::string& path) const;
    bool removeAllCookiesWithCookiesFilePath(const std::string& path);

    // The value of the first cookie of that name in a Set-Cookie text; none when no cookie has it.
    // Names match whole ("xuser_id" is not "user_id"); attributes (Path, Expires, ...) are not cookies.
    static std::optional<std::string> valueForName(const std::string& name, const std::string& cookieText);
    std::string getResponseCookieKey() const override { return kSetCookieKey; }

    // The name=value pairs of the cookies of a Set-Cookie text (several cookies joined by ", "), in order.
    static std::vector<std::pair<std::string, std::string>> cookiePairs(const std::string& setCookieText);

    // Empties the platform's shared cookie storage and URL cache, and sets the cache's capacities to 0 (the web
    // screens do so each time they appear).
    static void removeAllCookies();

    // The path of the stored text in Documents.
    static std::string cookiesStringFilePath();

protected:
    NUV_Cookie() = default;
};
