#pragma once

#include "f10/replies/F10ReplyBody.h"
#include "net/NUV_BaseRes.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// One business line of the main-business composition.
class NUV_StockF10ZYGCData : public platform::Object {
    APP_OBJECT(NUV_StockF10ZYGCData, platform::Object)
public:
    std::optional<std::string> ywmc; // business line
    std::optional<std::string> ywsr; // its revenue, in ten thousands

    static const platform::json::Fields<NUV_StockF10ZYGCData>& fields();

protected:
    NUV_StockF10ZYGCData() = default;
    void init() {}
};

// A stock's main-business composition (6, 6005): one row per element of the list "news".
class NUV_StockF10ZYGCRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10ZYGCRes, NUV_BaseRes)
public:
    F10ReplyBody::Rows<NUV_StockF10ZYGCData> newsArray;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10ZYGCRes() = default;
    void init() {}
};
