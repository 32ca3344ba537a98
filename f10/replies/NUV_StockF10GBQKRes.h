#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

// A stock's share capital (6, 6007), from the object "news".
class NUV_StockF10GBQKRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10GBQKRes, NUV_BaseRes)
public:
    std::optional<std::string> zgb;  // total shares
    std::optional<std::string> ltag; // tradable A shares
    std::optional<std::string> gdrs; // number of shareholders
    std::optional<std::string> rjcg; // average holding per shareholder

    static const platform::json::Fields<NUV_StockF10GBQKRes>& fields();
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10GBQKRes() = default;
    void init() {}
};
