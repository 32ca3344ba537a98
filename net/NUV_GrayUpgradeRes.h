#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The gray-release answer (5, 19) for one phone number: "flag" picks the app and H5 records (0 both release,
// 1 H5 beta, 2 app beta, 3 both beta), "type" is kept but not used. A number is kept as its text; nothing when the
// body is no JSON object or the value is neither text nor a number.
class NUV_GrayUpgradeRes : public NUV_BaseRes {
    APP_OBJECT(NUV_GrayUpgradeRes, NUV_BaseRes)
public:
    std::optional<std::string> flag;
    std::optional<std::string> type;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_GrayUpgradeRes() = default;
};
