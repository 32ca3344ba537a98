/*
 * Hands out the launch-scoped settings object and adds its global query items, where a repeated
 * key overwrites the earlier value.
 */
#include "net/request_library/UQNetworkConfig.h"

#include "platform/core/LaunchScope.h"

std::shared_ptr<UQNetworkConfig> UQNetworkConfig::shareInstance() {
    return platform::LaunchScope::shared<UQNetworkConfig>();
}

void UQNetworkConfig::addGlobalUrlComponentWithkey(const std::string& key, const platform::Value& value) {
    if (key.empty() || value.isNull()) return;
    globalUrlComponents[key] = value;
}
