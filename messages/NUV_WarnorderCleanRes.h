#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The answer to clearing price-alert messages (3, 6015). errCode stays as the service sent it, text or
// number: the service answers 1 for cleared.
class NUV_WarnorderCleanRes : public NUV_BaseRes {
    APP_OBJECT(NUV_WarnorderCleanRes, NUV_BaseRes)
public:
    // As received; the number -1 when the body was not a JSON object. Null when the reply has none.
    platform::Value errCode;
    std::optional<std::string> errMsg;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_WarnorderCleanRes() = default;
};
