#pragma once

#include "platform/core/Object.h"

#include <optional>
#include <string>

// An app upgrade offer of the init-login answer for one soft type: "release" for everybody, "beta" for the users
// the gray-release service names. Texts as the server sent them; nothing where it sent none.
class NUV_UpgradeInfoData : public platform::Object {
    APP_OBJECT(NUV_UpgradeInfoData, platform::Object)
public:
    std::optional<std::string> ctName;
    std::optional<std::string> ctCode;
    std::optional<std::string> upgradeCategory;
    std::optional<std::string> upgradeMode; // "0" none, "1" optional, other forced
    std::optional<std::string> downloadAddr;
    std::optional<std::string> version;
    std::optional<std::string> upgradeMsg;
    std::optional<std::string> type; // "beta" or "release"

protected:
    NUV_UpgradeInfoData() = default;
};
