#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <vector>

// The stock-option T-quote: the underlying (a NUV_TXBJ_StockData) first, unless the reply's first element is
// null, then one NUV_TXBJ_ALLDatas per expiry.
class NUV_TXBJRes : public NUV_BaseRes {
    APP_OBJECT(NUV_TXBJRes, NUV_BaseRes)
public:
    std::vector<std::shared_ptr<platform::Object>> nGGQQT_Arr;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_TXBJRes() = default;
};
