#pragma once

#include "f10/replies/F10ReplyBody.h"
#include "net/NUV_BaseRes.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// One principal shareholder.
class NUV_StockF10GDYJData : public platform::Object {
    APP_OBJECT(NUV_StockF10GDYJData, platform::Object)
public:
    std::optional<std::string> gdlx;  // shareholder type
    std::optional<std::string> gdpm;  // rank
    std::optional<std::string> gdmc;  // shareholder name
    std::optional<std::string> zgbbl; // share of total capital
    std::optional<std::string> agbl;  // share of the A shares
    std::optional<std::string> cgbd;  // change in holding

    static const platform::json::Fields<NUV_StockF10GDYJData>& fields();

protected:
    NUV_StockF10GDYJData() = default;
    void init() {}
};

// A stock's principal shareholders (6, 6008): two lists under the keys "1" and "2" of the object "news", each
// filled by itself; the shareholder list shows the second, the tradable shareholders.
class NUV_StockF10GDYJRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10GDYJRes, NUV_BaseRes)
public:
    F10ReplyBody::Rows<NUV_StockF10GDYJData> news1Array; // "news" → "1"
    F10ReplyBody::Rows<NUV_StockF10GDYJData> news2Array; // "news" → "2"

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10GDYJRes() = default;
    void init() {}
};
