#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

// A stock's company profile (6, 6004), from the object "news".
class NUV_StockF10GSGKRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10GSGKRes, NUV_BaseRes)
public:
    std::optional<std::string> gsmc; // company name
    std::optional<std::string> ssrq; // listing date
    std::optional<std::string> fxjg; // issue price
    std::optional<std::string> fxsl; // issue quantity
    std::optional<std::string> ssdq; // region
    std::optional<std::string> sshy; // industry
    std::optional<std::string> zyyw; // main business

    static const platform::json::Fields<NUV_StockF10GSGKRes>& fields();
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10GSGKRes() = default;
    void init() {}
};
