#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Replaces the cloud watch-list of the signed-in user (5, 5) with the given list.
class NUV_UpdateAllZiXuanReq : public NUV_BaseReq {
    APP_OBJECT(NUV_UpdateAllZiXuanReq, NUV_BaseReq)
public:
    std::string key_type;
    std::string key_value;
    std::string favors; // "market:code" items joined by ","
    std::string group;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_UpdateAllZiXuanReq() = default;
    void init();
};
