/*
 * Recognises the URLs with which two outside apps open this one and turns them into delegate
 * calls. Each hand-back builds the scheme it expects from the id registered beforehand, so until
 * then it answers false. A matching URL is answered true even when no delegate is given.
 */
#include "platform/services/OpenPlatforms.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"
#include "platform/core/URLQuery.h"

#include <map>

namespace platform {

namespace {

// The URL's query items after its scheme's "://response?", or nothing when the scheme is not this one.
std::optional<std::map<std::string, std::string>> responseItems(const std::string& url, const std::string& scheme) {
    const std::string prefix = scheme + "://response";
    if (scheme.empty() || !text::equalsIgnoringCase(url.substr(0, prefix.size()), prefix)) return std::nullopt;
    return urlQueryItems(url);
}

} // namespace

std::shared_ptr<QQApi> QQApi::shared() { return LaunchScope::shared<QQApi>(); }

bool QQApi::handleOAuthOpenURL(const std::string& url) const {
    if (!oauthAppId_) return false;
    const std::string scheme = "tencent" + *oauthAppId_ + "://";
    return text::equalsIgnoringCase(url.substr(0, scheme.size()), scheme);
}

bool QQApi::handleOpenURL(const std::string& url, QQApiDelegate* delegate) const {
    auto items = responseItems(url, oauthAppId_ ? "QQ" + *oauthAppId_ : "");
    if (!items) return false;
    // A missing result item reaches the delegate as an empty string.
    if (delegate) delegate->onResp({(*items)["result"]});
    return true;
}

std::shared_ptr<WeiboApi> WeiboApi::shared() { return LaunchScope::shared<WeiboApi>(); }

bool WeiboApi::handleOpenURL(const std::string& url, WeiboApiDelegate* delegate) const {
    auto items = responseItems(url, appKey_ ? "wb" + *appKey_ : "");
    if (!items) return false;
    WeiboResponse response;
    // Anything but exactly "authorize", a missing kind included, counts as a send.
    response.kind = (*items)["kind"] == "authorize" ? WeiboResponse::Kind::Authorize : WeiboResponse::Kind::Send;
    response.statusCode = text::integerValue((*items)["statusCode"]);
    // An empty token is treated like a missing one: accessToken stays unset.
    if (auto token = items->find("accessToken"); token != items->end() && !token->second.empty())
        response.accessToken = token->second;
    if (delegate) delegate->didReceiveWeiboResponse(response);
    return true;
}

} // namespace platform
