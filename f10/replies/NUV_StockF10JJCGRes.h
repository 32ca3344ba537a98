#pragma once

#include "f10/replies/F10ReplyBody.h"
#include "net/NUV_BaseRes.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// One fund holding the stock.
class NUV_StockF10JJCGData : public platform::Object {
    APP_OBJECT(NUV_StockF10JJCGData, platform::Object)
public:
    std::optional<std::string> jjmc; // fund name
    std::optional<std::string> zgbl; // share of capital
    std::optional<std::string> cgbd; // change in holding

    static const platform::json::Fields<NUV_StockF10JJCGData>& fields();

protected:
    NUV_StockF10JJCGData() = default;
    void init() {}
};

// The funds holding a stock (6, 6009): one row per element of the list "news".
class NUV_StockF10JJCGRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10JJCGRes, NUV_BaseRes)
public:
    F10ReplyBody::Rows<NUV_StockF10JJCGData> newsArray;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10JJCGRes() = default;
    void init() {}
};
