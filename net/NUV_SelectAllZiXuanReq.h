#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The cloud watch-list of the signed-in user (5, 4): its body names the group.
class NUV_SelectAllZiXuanReq : public NUV_BaseReq {
    APP_OBJECT(NUV_SelectAllZiXuanReq, NUV_BaseReq)
public:
    std::string key_type;
    std::string key_value;
    std::string group;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_SelectAllZiXuanReq() = default;
    void init();
};
