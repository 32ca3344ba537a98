#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// A page configuration file newer than the given version (5, 10); its sender gives the path.
class NUV_ConfigFileReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ConfigFileReq, NUV_BaseReq)
public:
    std::string version;
    bool bOnline = false;
    // "if-modified-since" = version, "if_test_version" = "1" or "0"; no body.
    std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) override;

protected:
    NUV_ConfigFileReq() = default;
    void init();
};
