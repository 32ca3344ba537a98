#pragma once

#include "f10/replies/F10ReplyBody.h"
#include "net/NUV_BaseRes.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// One distribution of the dividend list.
class NUV_StockF10FHSPData : public platform::Object {
    APP_OBJECT(NUV_StockF10FHSPData, platform::Object)
public:
    std::optional<std::string> fhfa; // distribution plan
    std::optional<std::string> fhnd; // year
    std::optional<std::string> cqrq; // ex-rights date

    static const platform::json::Fields<NUV_StockF10FHSPData>& fields();

protected:
    NUV_StockF10FHSPData() = default;
    void init() {}
};

// A stock's dividends and bonus issues (6, 6006): one row per element of the list "news".
class NUV_StockF10FHSPRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10FHSPRes, NUV_BaseRes)
public:
    F10ReplyBody::Rows<NUV_StockF10FHSPData> newsArray;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10FHSPRes() = default;
    void init() {}
};
