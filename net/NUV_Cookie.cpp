/*
 * Keeps the login cookies as the raw Set-Cookie text in a file and turns that text into a Cookie
 * header when a request goes to a station. The file is read for each such request and nothing is
 * cached, so a save or a removal counts from the next request on. Header building and single-value
 * lookup share one parser, cookiePairs, which relies on cookieTexts to separate cookies from the
 * commas inside dates.
 */
#include "net/NUV_Cookie.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URLCache.h"

#include <cctype>

namespace text = platform::text;

namespace {

// The characters HTTP allows in a token, and so in a cookie name. The cast is needed because
// isalnum is undefined for negative char values.
bool isTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string::npos;
}

// Whether a piece after a ", " starts a new cookie ("name=") rather than continuing an Expires date.
bool startsCookie(std::string_view piece) {
    size_t i = 0;
    while (i < piece.size() && piece[i] == ' ') ++i;
    size_t start = i;
    while (i < piece.size() && isTokenChar(piece[i])) ++i;
    // " b=2" starts a cookie. " 21 Oct" does not, as a space and not "=" follows the first token.
    return i > start && i < piece.size() && piece[i] == '=';
}

// The cookies of the text, each as its ";"-separated parts, the name=value pair first.
std::vector<std::string> cookieTexts(const std::string& setCookieText) {
    std::vector<std::string> cookies;
    for (auto& piece : text::components(setCookieText, ",")) {
        // "a=1; Expires=Wed, 21 Oct; Path=/, b=2" splits into three pieces and ends as two
        // cookies: the second piece is joined back with the comma the split removed.
        if (cookies.empty() || startsCookie(piece))
            cookies.push_back(piece);
        else
            cookies.back() += "," + piece;
    }
    return cookies;
}

} // namespace

std::shared_ptr<NUV_Cookie> NUV_Cookie::getInstace() { return platform::LaunchScope::shared<NUV_Cookie>(); }

std::string NUV_Cookie::cookiesStringFilePath() {
    return NUV_FileHandle::nuv_getDocumentPathWithFileName(kCookiesStringFileName);
}

std::map<std::string, std::string> NUV_Cookie::getNSHTTPCookieWithUrlstr(const std::string& url) const {
    auto stations = NUV_ServerManager::serverManager();
    const bool station =
        url.find("://") == std::string::npos ? stations->isStationHost(url) : stations->isStationURL(url);
    if (!station) return {};
    return cookieHeaderFields(cookieArrFromFilepath(cookiesStringFilePath()));
}

std::map<std::string, std::string> NUV_Cookie::cookieHeaderFields(const std::optional<std::string>& setCookieText) {
    if (!setCookieText) return {};
    std::vector<std::string> pairs;
    for (auto& [name, value] : cookiePairs(*setCookieText)) pairs.push_back(name + "=" + value);
    // Without pairs no header is given at all, rather than an empty Cookie field.
    if (pairs.empty()) return {};
    return {{"Cookie", text::joined(pairs, "; ")}};
}

void NUV_Cookie::saveCookieArray(const std::string& setCookieText) {
    saveCookieArray(setCookieText, cookiesStringFilePath());
    deleteOldCookiesArray();
}

bool NUV_Cookie::saveCookieArray(const std::string& setCookieText, const std::string& path) {
    // An empty text leaves the stored one in place.
    if (setCookieText.empty()) return false;
    // The atomic write means a reader sees the old or the new text, never half of one. Mode 0600
    // limits the file to its owner, as it holds login values.
    return platform::files::writeAtomically(path, setCookieText, 0600).ok();
}

void NUV_Cookie::deleteOldCookiesArray() {
    std::string path = NUV_FileHandle::nuv_getDocumentPathWithFileName(kCookiesArrayFileName);
    if (platform::files::exists(path)) platform::files::removeItem(path);
}

std::optional<std::string> NUV_Cookie::cookieArrFromFilepath(const std::string& path) const {
    return platform::files::readText(path);
}

bool NUV_Cookie::removeAllCookiesWithCookiesFilePath(const std::string& path) {
    // A missing file answers false, the same as a failed removal.
    if (!platform::files::exists(path)) return false;
    return platform::files::removeItem(path).ok();
}

// Works on the platform's shared stores only; the login cookie file stays.
void NUV_Cookie::removeAllCookies() {
    platform::HTTPCookieStorage::shared().removeAllCookies();
    auto& cache = platform::URLCache::shared();
    cache.removeAllCachedResponses();
    cache.setDiskCapacity(0);
    cache.setMemoryCapacity(0);
}

std::vector<std::pair<std::string, std::string>> NUV_Cookie::cookiePairs(const std::string& setCookieText) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto& cookie : cookieTexts(setCookieText)) {
        // Cutting at the first ";" drops the attributes, and splitting at the first "=" keeps
        // later ones in the value: "t=a=b; Path=/" gives "t" and "a=b". A cookie without "=" or
        // with an empty name is skipped, while an empty value is kept.
        std::string first = cookie.substr(0, cookie.find(';'));
        size_t eq = first.find('=');
        if (eq == std::string::npos) continue;
        std::string name = text::trimming(first.substr(0, eq));
        if (name.empty()) continue;
        pairs.emplace_back(name, text::trimming(first.substr(eq + 1)));
    }
    return pairs;
}

std::optional<std::string> NUV_Cookie::valueForName(const std::string& name, const std::string& cookieText) {
    // With duplicate names the first wins here, whereas the Cookie header carries them all.
    for (auto& [n, v] : cookiePairs(cookieText))
        if (n == name) return v;
    return std::nullopt;
}
