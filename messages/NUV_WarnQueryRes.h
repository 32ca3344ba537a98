#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_WarnOrderData;

// The user's price-alert orders (3, 6101): errCode 0 when the query succeeded, else errMsg says why. A reply
// without a readable errCode is no success.
class NUV_WarnQueryRes : public NUV_BaseRes {
    APP_OBJECT(NUV_WarnQueryRes, NUV_BaseRes)
public:
    int64_t errCode = -1;
    std::optional<std::string> errMsg;
    std::vector<std::shared_ptr<NUV_WarnOrderData>> order;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_WarnQueryRes() = default;
};
