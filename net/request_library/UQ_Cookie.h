#pragma once

#include "net/request_library/UQRequestCookieServer.h"
#include "platform/core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The request library's cookie server: the login cookie files of NUV_Cookie under settable names, with its
// rules (the text kept as received; only name=value pairs go back, and only to the broker's stations).
class UQ_Cookie : public platform::Object, public UQRequestCookieServer {
    APP_OBJECT(UQ_Cookie, platform::Object)
public:
    static std::shared_ptr<UQ_Cookie> getInstace();

    std::string arrayDataKey;
    std::string stringDataKey;

    void setStringDataKey(const std::string& stringKey, const std::string& arrayKey);
    static void removeAllCookies();
    // Writes a non-empty text atomically; false for an empty one or a failed write.
    bool saveCookieArray(const std::string& text, const std::string& path);
    bool removeAllCookiesWithCookiesFilePath(const std::string& path);
    std::optional<std::string> cookieArrFromFilepath(const std::string& path) const;
    // Whole cookie names only ("xuser_id" is not "user_id").
    static std::optional<std::string> valueForName(const std::string& name, const std::string& cookieText);

    // {"Cookie": "n1=v1; n2=v2"} for a host of the site table or of a super-user override when a text is stored;
    // nothing otherwise.
    std::map<std::string, std::string> getNSHTTPCookieWithUrlstr(const std::string& host) const override;
    // Stores the text (an empty one stores nothing) and deletes the older archive.
    void saveCookieArray(const std::string& cookieText) override;
    void deleteOldCookiesArray();
    std::string getResponseCookieKey() const override;

protected:
    UQ_Cookie() = default;
    void init();

private:
    std::string stringPath() const;
    std::string arrayPath() const;
};
