#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <vector>

class NUV_GGQQT_StockData;

// The stock-option underlyings. A body of another shape gives no rows.
class NUV_GGQQRes : public NUV_BaseRes {
    APP_OBJECT(NUV_GGQQRes, NUV_BaseRes)
public:
    std::vector<std::shared_ptr<NUV_GGQQT_StockData>> nGGQQT_StockArr;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_GGQQRes() = default;
};
