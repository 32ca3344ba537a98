#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_WarnOrderData;

// The user's price-alert conditions (3, 6101): errCode 0 when the query succeeded (text or number; a missing code
// counts as 0), else errMsg says why. A body that is not a JSON object is a failed reply (-1). The kind of order
// is the service's own and never read back.
class NUV_WarnQueryRes : public NUV_BaseRes {
    APP_OBJECT(NUV_WarnQueryRes, NUV_BaseRes)
public:
    int64_t errCode = 0;
    std::optional<std::string> errMsg;
    std::vector<std::shared_ptr<NUV_WarnOrderData>> order;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_WarnQueryRes() = default;
};
