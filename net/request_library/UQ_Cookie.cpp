/*
 * Serves cookies to the request library from files, leaving reading, writing and parsing to
 * NUV_Cookie. A reply's cookie text is saved under stringPath and read back from there when a
 * header is asked for; arrayPath is used only to delete the older file.
 */
#include "net/request_library/UQ_Cookie.h"

#include "net/NUV_Cookie.h"
#include "net/NUV_ServerManager.h"
#include "net/request_library/NSString+UQNetworking.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"

std::shared_ptr<UQ_Cookie> UQ_Cookie::getInstace() { return platform::LaunchScope::shared<UQ_Cookie>(); }

// Both names start as NUV_Cookie's own and stay so until setStringDataKey is called.
void UQ_Cookie::init() { setStringDataKey(NUV_Cookie::kCookiesStringFileName, NUV_Cookie::kCookiesArrayFileName); }

void UQ_Cookie::setStringDataKey(const std::string& stringKey, const std::string& arrayKey) {
    stringDataKey = stringKey;
    arrayDataKey = arrayKey;
}

void UQ_Cookie::removeAllCookies() { NUV_Cookie::removeAllCookies(); }

bool UQ_Cookie::saveCookieArray(const std::string& text, const std::string& path) {
    return NUV_Cookie::getInstace()->saveCookieArray(text, path);
}

bool UQ_Cookie::removeAllCookiesWithCookiesFilePath(const std::string& path) {
    return NUV_Cookie::getInstace()->removeAllCookiesWithCookiesFilePath(path);
}

std::optional<std::string> UQ_Cookie::cookieArrFromFilepath(const std::string& path) const {
    return NUV_Cookie::getInstace()->cookieArrFromFilepath(path);
}

std::optional<std::string> UQ_Cookie::valueForName(const std::string& name, const std::string& cookieText) {
    return NUV_Cookie::valueForName(name, cookieText);
}

std::map<std::string, std::string> UQ_Cookie::getNSHTTPCookieWithUrlstr(const std::string& host) const {
    // The host is checked before the file is read, so a host outside the stations gets no field,
    // whatever is stored.
    if (!NUV_ServerManager::serverManager()->isStationHost(host)) return {};
    return NUV_Cookie::cookieHeaderFields(cookieArrFromFilepath(stringPath()));
}

void UQ_Cookie::saveCookieArray(const std::string& cookieText) {
    // The second argument selects the overload that writes the file, so this is no recursion.
    saveCookieArray(cookieText, stringPath());
    deleteOldCookiesArray();
}

void UQ_Cookie::deleteOldCookiesArray() { removeAllCookiesWithCookiesFilePath(arrayPath()); }

std::string UQ_Cookie::getResponseCookieKey() const { return NUV_Cookie::kSetCookieKey; }

// Built anew on each call, so a changed name takes effect at the next read or write; a file under
// the old name is not moved.
std::string UQ_Cookie::stringPath() const { return UQNetworking::uq_netGetDocumentPathWithFileName(stringDataKey); }

std::string UQ_Cookie::arrayPath() const { return UQNetworking::uq_netGetDocumentPathWithFileName(arrayDataKey); }
