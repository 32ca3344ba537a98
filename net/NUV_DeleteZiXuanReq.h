#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Removes stocks from a group of the signed-in user's cloud watch-list (5, 7).
class NUV_DeleteZiXuanReq : public NUV_BaseReq {
    APP_OBJECT(NUV_DeleteZiXuanReq, NUV_BaseReq)
public:
    std::string key_type;
    std::string key_value;
    std::string favors;
    std::string group;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_DeleteZiXuanReq() = default;
    void init();
};
