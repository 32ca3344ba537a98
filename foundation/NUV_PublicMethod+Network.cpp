#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Reachability.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

using platform::URLOpener;

namespace {

// What a scheme text may carry into "%@://": the characters of URLs, anything else percent-escaped.
const platform::text::AllowedCharacters& urlCharacters() {
    static const platform::text::AllowedCharacters allowed =
        platform::text::AllowedCharacters::of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                              "-._~:/?#[]@!$&'()*+,;=%");
    return allowed;
}

bool isTelephoneNumber(const std::string& number) {
    if (number.empty()) return false;
    for (char c : number)
        if (!(c >= '0' && c <= '9') && c != '+') return false;
    return true;
}

} // namespace

bool NUV_PublicMethod::isNetworkEnable() {
    auto status = platform::Reachability::reachabilityForInternetConnection()->currentReachabilityStatus();
    NUV_SupportFunManager::shareInstance()->netWorkstatus = status;
    return status != platform::NotReachable;
}

// The mobile data type shown in the status bar is not readable here (the phone's status bar has no such
// item on this platform), so the answer is NO, as it is on phones without that structure.
bool NUV_PublicMethod::netWorkstatusIs2G() { return false; }

bool NUV_PublicMethod::openUrlPath(const std::string& url) {
    if (!URLOpener::canOpenURL(url)) return false;
    return URLOpener::openURL(url);
}

bool NUV_PublicMethod::openUrlPath(const std::string& url, const std::shared_ptr<platform::ui::View>&) {
    if (!URLOpener::canOpenURL("mqq://")) return false;
    URLOpener::openURL(url);
    return true;
}

bool NUV_PublicMethod::openSchemeUrl(const std::optional<std::string>& scheme) {
    std::string name;
    if (scheme) {
        name = *scheme;
    } else {
        // The app's own scheme is configuration, so it may be opened.
        name = NUV_SettingManager::shareInstance()->sOpenAppUrlScheme;
        if (!name.empty()) URLOpener::allowScheme(name);
    }
    std::string url = platform::text::percentEncode(name + "://", urlCharacters());
    if (!URLOpener::canOpenURL(url)) return false;
    return URLOpener::openURL(url);
}

void NUV_PublicMethod::openTelphone(const std::string& number) {
    // Numbers reach here from pages: digits and "+" only, so the text cannot become another URL.
    if (!isTelephoneNumber(number)) return;
    URLOpener::openURL("tel://" + number);
}

std::optional<std::string> NUV_PublicMethod::getZiXuanSynchronousId() {
    if (!NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync) return std::nullopt;
    const std::string& id = NUV_SettingManager::shareInstance()->sIdentifierId();
    if (id.empty()) return std::nullopt;
    return id;
}

void NUV_PublicMethod::setStatusBarBackgroundColor(const platform::Color&) {
    // The status bar here takes no background colour; the phone's does nothing in that case too.
}
