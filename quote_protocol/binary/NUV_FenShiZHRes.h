#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class NFloat;
class NUV_MMFAData;
class NUV_ZSData;
class NUV_FBData;
class NUV_FSData;
namespace protobuf {
class stock_timeDivision_data;
class stock_united_rep;
} // namespace protobuf

// A minute point of a time-sharing holder: a binary record from the wire, or a protobuf point when the holder
// was rebuilt from the chart cache.
using FenShiPoint = std::variant<std::shared_ptr<NUV_FSData>, std::shared_ptr<protobuf::stock_timeDivision_data>>;

// The binary time-sharing reply: quote head, order book, main indices, latest ticks, minute points, key
// financial figures and, for options and futures, the contract figures.
class NUV_FenShiZHRes : public NUV_BaseRes {
    APP_OBJECT(NUV_FenShiZHRes, NUV_BaseRes)
public:
    int16_t nMarketID = 0;
    int16_t nType = 0;
    std::optional<std::string> sPszCode;
    std::optional<std::string> sPszName;
    int16_t nStockStatus = 0;
    int32_t nFSDate = 0;
    int16_t nCYDZS = 0;
    std::shared_ptr<NFloat> nZrsp, nJrkp, nZgcj, nZdcj, nZjcj;
    int32_t nLastTime = 0;
    std::shared_ptr<NFloat> nMaxVol, nHsj, nZd, nZdf, nZf, nCjss, nCjje;
    int16_t nZjs = 0;
    int16_t nDjs = 0;
    std::optional<std::string> sBKCode;
    std::optional<std::string> sBKName;
    std::shared_ptr<NFloat> nBKZf, nWb, nWc, nLb, nBuyp, nSelp, nLimUp, nLimDown;
    bool bLinkFlag = false;
    bool bSuspended = false;
    int16_t nMMFADataCount = 0;
    std::vector<std::shared_ptr<NUV_MMFAData>> arrMMFAData;
    int16_t nZSDataCount = 0;
    std::vector<std::shared_ptr<NUV_ZSData>> arrZSData;
    int16_t nFBDataCount = 0;
    std::vector<std::shared_ptr<NUV_FBData>> arrFBData;
    int16_t nFSDataCount = 0;
    std::vector<FenShiPoint> arrFSData;
    std::shared_ptr<NFloat> nSY, nSYKC, nJZC, nJZCSYL, nZBGJJ, nWFPLR, nXJLL, nJLR, nGDQY, nXL, nZSZ, nJJ, nJQJJ, nPP,
        nHSL, nSYL, nLTP;
    std::optional<std::string> sZZZQValPrice;
    bool bRZBD = false;
    bool bRQBD = false;
    // The contract block, from cmdVersion 2 on.
    std::shared_ptr<NFloat> nBuy_1_Price, nSell_2_Price, nExercisePrice, nBuy_1_Volume, nSell_1_Volume,
        nTotalLongPosition, nHigh_Price, nLow_Price, nCangCha;
    int32_t nFContractMultiplierUnit = 0;
    int32_t nFSurplusDays = 0;
    std::optional<std::string> sOptionFlag;

    // Reads what fits whole: a block cut off by the payload's end keeps the records before it and leaves the
    // fields after it at their initial values.
    void unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) override;

    // The chart cache. The time-sharing cache dictionary of a united quote reply: its date ("nRqSj") and points.
    static platform::Value fenShiZHResToDictionary(const protobuf::stock_united_rep& reply, int16_t cmdVersion);
    // A holder of the stored date, count and points (protobuf points); everything else at its initial value.
    static std::shared_ptr<NUV_FenShiZHRes> dictionaryToFenShiZHRes(const platform::Value& dictionary,
                                                                    int16_t cmdVersion);
    // The fresh points of the holder behind the stored points of the same day (the day part of the date);
    // the same holder.
    static std::shared_ptr<NUV_FenShiZHRes>
    mergeFenShiZHResWithLatterRes(const std::shared_ptr<NUV_FenShiZHRes>& latter);
    // Stores the reply's points; false when the database did not store them.
    static bool fenShiCasheToDocument(const protobuf::stock_united_rep& reply);

protected:
    NUV_FenShiZHRes() = default;
};
