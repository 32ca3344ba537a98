#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// One probe of the station speed test (5, 11): a GET to the station named by textIpPath. The header packer
// writes the tested station's host into the path.
class NUV_TestSpeedReq : public NUV_BaseReq {
    APP_OBJECT(NUV_TestSpeedReq, NUV_BaseReq)
public:
    std::optional<std::string> textIpPath;
    // {"textIpPath": address} (empty without an address); the path becomes "system/sitestatus/<host>/<appId>/"
    // when the address holds a ":".
    std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) override;

protected:
    NUV_TestSpeedReq() = default;
    void init();

private:
    std::string appId_;
};
