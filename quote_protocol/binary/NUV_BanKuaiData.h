/*
 * Holds one row of the sector list, which stays at zeros and nones until read fills it from the
 * reader's current position.
 */
#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NFloat;
class BinaryReader;

// One sector of the binary sector list, with its leading stock.
class NUV_BanKuaiData : public platform::Object {
    APP_OBJECT(NUV_BanKuaiData, platform::Object)
public:
    int16_t nMarketID = 0;
    int16_t nType = 0;
    // None if the payload ran out before this word.
    std::shared_ptr<NFloat> nZDF;
    std::optional<std::string> sPszBKCode;
    std::optional<std::string> sPszName;
    std::optional<std::string> sLzStockCode;
    std::optional<std::string> sLzStockName;
    std::shared_ptr<NFloat> nLzStockZDF;
    std::shared_ptr<NFloat> nLzStockZXJ;

    void read(BinaryReader& reader);

protected:
    // Protected, so rows are made with create().
    NUV_BanKuaiData() = default;
};
