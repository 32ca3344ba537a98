#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

class NFloat;
namespace protobuf {
class stock_kline_data;
}

// One bar of the binary K-line reply, in wire order.
class NUV_KLineData : public platform::Object {
    APP_OBJECT(NUV_KLineData, platform::Object)
public:
    int32_t nDate = 0;
    int32_t nTime = 0;
    std::shared_ptr<NFloat> nYClose, nOpen, nZgcj, nZdcj, nClose, nZdf, nCjje, nCjss, nCcl;
    std::shared_ptr<NFloat> nMA1, nMA2, nMA3;
    std::shared_ptr<NFloat> nTech1, nTech2, nTech3;
    std::shared_ptr<NFloat> nZd;

    // The chart cache's bar form, from and to the protobuf bars: three MA and three indicator values back.
    static platform::ValueArray
    klineDataToDictionary(const std::vector<std::shared_ptr<protobuf::stock_kline_data>>& bars, int16_t cmdVersion);
    static std::vector<std::shared_ptr<protobuf::stock_kline_data>>
    dictionaryToKLineData(const platform::Value& dictionaries, int16_t cmdVersion);

protected:
    NUV_KLineData() = default;
};
