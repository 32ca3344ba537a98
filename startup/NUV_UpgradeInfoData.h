#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// An app upgrade offer of the init-login reply for one soft type: "release" or "beta" in type.
class NUV_UpgradeInfoData : public platform::Object {
    APP_OBJECT(NUV_UpgradeInfoData, platform::Object)
public:
    std::optional<std::string> ctName;
    std::optional<std::string> ctCode;
    std::optional<std::string> upgradeCategory;
    std::optional<std::string> upgradeMode;
    std::optional<std::string> downloadAddr;
    std::optional<std::string> version;
    std::optional<std::string> upgradeMsg;
    std::optional<std::string> type;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_UpgradeInfoData() = default;
};
