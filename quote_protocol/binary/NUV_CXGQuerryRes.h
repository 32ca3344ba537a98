#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <vector>

class NUV_CXG_StockData;

// A page of the sub-new shares with the number of them all.
class NUV_CXGQuerryRes : public NUV_BaseRes {
    APP_OBJECT(NUV_CXGQuerryRes, NUV_BaseRes)
public:
    std::optional<platform::Value> total_stocks;
    std::vector<std::shared_ptr<NUV_CXG_StockData>> codeListArr;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_CXGQuerryRes() = default;
};
