/*
 * Keeps the base address and shared address components, and lets a super-user address take the
 * place of the base address.
 */
#include "net/request_library/NUV_NetworkConfig.h"

#include "net/NUV_ServerManager.h"
#include "platform/core/LaunchScope.h"

namespace {
// The site type whose super-user address serves as the base.
constexpr int64_t kOverrideSiteType = 202;
} // namespace

std::shared_ptr<NUV_NetworkConfig> NUV_NetworkConfig::sharedInstance() {
    return platform::LaunchScope::shared<NUV_NetworkConfig>();
}

std::string NUV_NetworkConfig::golbalBaseURL() const {
    // Looked up on each call, so a changed override counts from the next call.
    if (auto override = NUV_ServerManager::serverManager()->getSuperUserIpWithStationCode(kOverrideSiteType)) {
        return *override;
    }
    return golbalBaseURL_;
}

void NUV_NetworkConfig::addGlobalUrlComponentWithkey(const std::string& key, const platform::Value& value) {
    // A key already present gets the new value below.
    if (key.empty() || value.isNull()) return;
    golablUrlComponents_[key] = value;
}
