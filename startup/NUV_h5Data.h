#pragma once

#include "platform/core/Object.h"

#include <optional>
#include <string>

// An H5 trade package offer of the init-login answer: its version, the zip's name, size and folder on the station,
// "release" or "beta", and the upgrade category ("0" never offered, "1" optional, "2" forced, "3" at the next
// start). Texts as the server sent them; nothing where it sent none.
class NUV_h5Data : public platform::Object {
    APP_OBJECT(NUV_h5Data, platform::Object)
public:
    std::optional<std::string> h5VersionNum;      // "versionNum"
    std::optional<std::string> h5FileName;        // "fileName"
    std::optional<std::string> h5FileSize;        // "fileSize", decimal text
    std::optional<std::string> h5DownloadAddr;    // "downloadAddr"
    std::optional<std::string> h5PulishStatus;    // "publishStatus"
    std::optional<std::string> h5Type;            // "type"
    std::optional<std::string> h5PushCategory;    // "pushCategory"
    std::optional<std::string> h5UpgradeCategory; // "upgradeCategory", decimal text
    std::optional<std::string> h5UpgradeMsg;      // "upgradeMsg"

protected:
    NUV_h5Data() = default;
};
