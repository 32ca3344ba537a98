#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NFloat;
namespace protobuf {
class stock_timeDivision_data;
}

// One minute point of the binary time-sharing reply.
class NUV_FSData : public platform::Object {
    APP_OBJECT(NUV_FSData, platform::Object)
public:
    int32_t nTime = 0;
    std::shared_ptr<NFloat> nZjcj, nZdf, nCjss, nCjje, nCjjj;
    std::optional<std::string> sXxgg;
    std::shared_ptr<NFloat> nCcl, nLb;
    int32_t nzNum = 0;
    int32_t ndNum = 0;

    // The chart cache's point form, from and to the protobuf time-sharing points.
    static platform::ValueArray
    fsDataToDictionary(const std::vector<std::shared_ptr<protobuf::stock_timeDivision_data>>& points,
                       int16_t cmdVersion);
    static std::vector<std::shared_ptr<protobuf::stock_timeDivision_data>>
    dictionaryToFSData(const platform::Value& dictionaries, int16_t cmdVersion);

protected:
    NUV_FSData() = default;
};
