#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// A page of a new-share news list (6, 6015), from a first index on; the values travel in funUrl only.
class NUV_XGSXListReq : public NUV_BaseReq {
    APP_OBJECT(NUV_XGSXListReq, NUV_BaseReq)
public:
    std::optional<std::string> newsFunTypeString;
    int64_t startIndex = 0;
    int64_t count = 0;
    int64_t get_time = 0;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_XGSXListReq() = default;
    void init(int64_t index, int64_t count, const std::string& type);
    void init(int64_t index, int64_t count, const std::string& type, int64_t time);
};
