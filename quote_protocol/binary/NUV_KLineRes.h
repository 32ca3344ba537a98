#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class NFloat;
class NUV_KLineData;
namespace protobuf {
class stock_kline_data;
}

// A bar of a K-line holder: a binary record from the wire, or a protobuf bar when the holder was rebuilt from
// the chart cache.
using KLineBar = std::variant<std::shared_ptr<NUV_KLineData>, std::shared_ptr<protobuf::stock_kline_data>>;

// The binary K-line reply: a quote head, the bars and, for options and futures, the contract figures.
class NUV_KLineRes : public NUV_BaseRes {
    APP_OBJECT(NUV_KLineRes, NUV_BaseRes)
public:
    int16_t nMarketID = 0;
    int16_t nType = 0;
    int16_t nKXType = 0;
    std::optional<std::string> sPszCode;
    std::optional<std::string> sPszName;
    int16_t nStockStatus = 0;
    std::shared_ptr<NFloat> nZrsp, nJrkp, nZgcj, nZdcj, nZjcj, nZd, nZdf, nZf, nCjss, nCjje;
    int16_t nZjs = 0;
    int16_t nDjs = 0;
    int16_t nPjs = 0;
    std::shared_ptr<NFloat> nBuyPan, nSellPan, nHSL, nSYL, nLTP, nZSZ;
    int32_t nDateTime = 0;
    bool bSuspended = false;
    int16_t nKLineDataCount = 0;
    std::vector<KLineBar> arrKLineData;
    bool bRZBD = false;
    bool bRQBD = false;
    // The contract block, from cmdVersion 3 on.
    std::shared_ptr<NFloat> nBuy_1_Price, nSell_2_Price, nExercisePrice, nBuy_1_Volume, nSell_1_Volume,
        nTotalLongPosition, nHigh_Price, nLow_Price, nCangCha;
    int32_t nFContractMultiplierUnit = 0;
    int32_t nFSurplusDays = 0;

    void unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) override;

    // The chart cache. A holder's bars must be protobuf bars: a binary reply's bars carry no moving-average and
    // indicator arrays, so the dictionary leaves them out and the writer refuses such a holder.
    static platform::Value klineResToDictionary(const std::shared_ptr<NUV_KLineRes>& holder, int16_t cmdVersion);
    static std::shared_ptr<NUV_KLineRes> dictionaryToKLineRes(const platform::Value& dictionary, int16_t cmdVersion);
    // The stored bars before the fresh ones, from the first stored bar that the fresh first bar replaces.
    static std::shared_ptr<NUV_KLineRes> mergeKLineResWithLatterRes(const std::shared_ptr<NUV_KLineRes>& latter);
    static bool klineCasheToDocument(const std::shared_ptr<NUV_KLineRes>& holder);

protected:
    NUV_KLineRes() = default;
};
