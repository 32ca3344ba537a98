#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NFloat;
class BinaryReader;

// One row of the binary watch-list quotes: a fuller snapshot than a ranking row, with the limit prices and
// the five-level book. Other screens also make bare rows (code and market) to hand a stock on.
class NUV_ZiXuanData : public platform::Object {
    APP_OBJECT(NUV_ZiXuanData, platform::Object)
public:
    int16_t nMarketID = 0;
    int16_t nType = 0;
    std::optional<std::string> sPszCode;
    std::optional<std::string> sPszName;
    std::optional<std::string> sPszMark;
    std::shared_ptr<NFloat> nZrsp, nZhsj, nJrkp, nZgcj, nZdcj, nZjcj, nCjss, nCjje, nCcl, nHsj, nLimUp, nLimDown;
    std::shared_ptr<NFloat> nBjg1, nBjg2, nBjg3, nBjg4, nBjg5;
    std::shared_ptr<NFloat> nBsl1, nBsl2, nBsl3, nBsl4, nBsl5;
    std::shared_ptr<NFloat> nSjg1, nSjg2, nSjg3, nSjg4, nSjg5;
    std::shared_ptr<NFloat> nSsl1, nSsl2, nSsl3, nSsl4, nSsl5;
    std::shared_ptr<NFloat> nZd, nZdf, nZl, nWb, nLb, n5Min, nCjjj;
    uint8_t bSuspended = 0;
    std::shared_ptr<NFloat> nHsl, hSyl, fBuy, fSell;
    std::optional<std::string> strLinkFlag;
    std::shared_ptr<NFloat> nZZZQValPrice;
    std::optional<std::string> sZZZQValPrice;
    std::optional<std::string> pszBKCode;
    std::optional<std::string> pszBKName;
    std::shared_ptr<NFloat> nBKzdf;
    bool bWarn = false; // set by the watch-list editor, never on the wire

    void read(BinaryReader& reader);

    // The stored form the watch-list keeps: code, name, mark, market and eleven quote values.
    static platform::ValueArray ziXuanDataToDictionary(const std::vector<std::shared_ptr<NUV_ZiXuanData>>& rows,
                                                       int16_t cmdVersion);
    static std::vector<std::shared_ptr<NUV_ZiXuanData>> dictionaryToZiXuanData(const platform::Value& rows,
                                                                               int16_t cmdVersion);

protected:
    NUV_ZiXuanData() = default;
};
