#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// An H5 trade package offer of the init-login reply ("h5UpgradePatch"): "release" or "beta" in h5Type, the
// package's version, file name, size (decimal text) and address, and its upgrade category.
class NUV_h5Data : public platform::Object {
    APP_OBJECT(NUV_h5Data, platform::Object)
public:
    std::optional<std::string> h5VersionNum;      // "versionNum"
    std::optional<std::string> h5FileName;        // "fileName"
    std::optional<std::string> h5FileSize;        // "fileSize"
    std::optional<std::string> h5DownloadAddr;    // "downloadAddr"
    std::optional<std::string> h5PulishStatus;    // "publishStatus"
    std::optional<std::string> h5Type;            // "type"
    std::optional<std::string> h5PushCategory;    // "pushCategory"
    std::optional<std::string> h5UpgradeCategory; // "upgradeCategory"
    std::optional<std::string> h5UpgradeMsg;      // "upgradeMsg"

    // The key-value form, keyed by the property names (the keeper adds the wire keys).
    platform::Value keyValues() const;

protected:
    NUV_h5Data() = default;
};
