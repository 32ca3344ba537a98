#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <vector>

class NUV_CodeListData;

// The cloud query's JSON reply: an array of code-list entries. Any other shape gives no rows.
class NUV_StockCodeCloudQuerryRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockCodeCloudQuerryRes, NUV_BaseRes)
public:
    std::vector<std::shared_ptr<NUV_CodeListData>> codeListArr;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockCodeCloudQuerryRes() = default;
};
