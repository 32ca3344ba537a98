#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Adds stocks to a group of the signed-in user's cloud watch-list (5, 6).
class NUV_AddZiXuanReq : public NUV_BaseReq {
    APP_OBJECT(NUV_AddZiXuanReq, NUV_BaseReq)
public:
    std::string key_type;
    std::string key_value;
    std::string favors;
    std::string group;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_AddZiXuanReq() = default;
    void init();
};
