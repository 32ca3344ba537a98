#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <string>

// The request library's process-wide settings: a base address for requests without their own, query items
// appended to every relative URL, and the failover switch.
class UQNetworkConfig : public platform::Object {
    APP_OBJECT(UQNetworkConfig, platform::Object)
public:
    static std::shared_ptr<UQNetworkConfig> shareInstance();

    platform::ValueDictionary globalUrlComponents;
    std::string globalBaseURL;
    bool bConnectReTry = true;

    // Stores the pair when both are given.
    void addGlobalUrlComponentWithkey(const std::string& key, const platform::Value& value);
    bool hasGlobalDomainUrl() const { return !globalBaseURL.empty(); }
    bool hasBaseUrlComponent() const { return !globalUrlComponents.empty(); }

protected:
    UQNetworkConfig() = default;
    void init() {}
};
