#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_WarnOrderData;

// The answer to setting price-alert conditions (3, 6100): each condition the service keeps, known by its
// identifier alone. errCode stays as the service sent it, text or number.
class NUV_WarnOrderRes : public NUV_BaseRes {
    APP_OBJECT(NUV_WarnOrderRes, NUV_BaseRes)
public:
    // As received; the number -1 when the body was not a JSON object. Null when the reply has none.
    platform::Value errCode;
    std::optional<std::string> errMsg;
    std::optional<std::vector<std::shared_ptr<NUV_WarnOrderData>>> order; // absent when the reply has none

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_WarnOrderRes() = default;
};
