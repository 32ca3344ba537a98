#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NFloat;
class BinaryReader;

// One row of the binary ranking: a quote snapshot of one stock. Fields without a known meaning are carried as
// received.
class NUV_PaiXuData : public platform::Object {
    APP_OBJECT(NUV_PaiXuData, platform::Object)
public:
    int16_t nMarketID = 0;
    int16_t nType = 0;
    std::optional<std::string> sPszCode;
    std::optional<std::string> sPszName;
    std::optional<std::string> sPszMark;
    std::shared_ptr<NFloat> nZrsp, nZhsj, nJrkp, nZgcj, nZdcj, nZjcj, nCjss, nCjje, nCcl, nHsj, nBjg1, nsjg1;
    std::shared_ptr<NFloat> nBsll, nSsll; // only in replies read with cmdVersion 2 or more
    std::shared_ptr<NFloat> nZd, nZdf, nZf, nZl, nWb, nLb, n5Min;
    uint8_t bySuspended = 0;
    std::shared_ptr<NFloat> nHsl, hSyl, nReseryed, fBuy, fSell;
    std::optional<std::string> strLinkFlag;
    int32_t nSampleNum = 0;
    std::shared_ptr<NFloat> nSampleAvgPrice, nAvgStock, nMarketValue, nZb;
    std::optional<std::string> sLevelFlag;
    std::optional<std::string> pszBKCode;
    std::optional<std::string> pszBKName;
    std::shared_ptr<NFloat> nBKzdf;

    // Reads one row at the reader's position.
    void read(BinaryReader& reader, int16_t cmdVersion);

protected:
    NUV_PaiXuData() = default;
};
