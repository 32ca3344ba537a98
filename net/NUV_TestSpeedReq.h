#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// One probe of the station speed test (5, 11): a GET to the station named by textIpPath, whose host
// the connection manager puts in place of the path's "%@".
class NUV_TestSpeedReq : public NUV_BaseReq {
    APP_OBJECT(NUV_TestSpeedReq, NUV_BaseReq)
public:
    std::string textIpPath;
    std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) override;

protected:
    NUV_TestSpeedReq() = default;
    void init();
};
