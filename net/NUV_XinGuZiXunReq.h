/*
 * Declares a request without inputs: init fixes the path, and the override supplies an empty
 * parameter.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The new-share list (6, 6002).
class NUV_XinGuZiXunReq : public NUV_BaseReq {
    APP_OBJECT(NUV_XinGuZiXunReq, NUV_BaseReq)
public:
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_XinGuZiXunReq() = default;
    void init();
};
