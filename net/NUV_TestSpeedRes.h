#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A station's answer to the speed test (5, 11): what it reports of itself, and the carrier it sees the phone's
// network on (header "X-NUV-UA-ISP"). The connection manager sets stationURL to the address that answered.
class NUV_TestSpeedRes : public NUV_BaseRes, public NUV_StationURLHolder {
    APP_OBJECT(NUV_TestSpeedRes, NUV_BaseRes)
public:
    std::optional<std::string> stationWeight;
    std::optional<std::string> stationLoad;
    std::optional<std::string> stationIp;
    std::optional<std::string> stationPort;
    std::optional<std::string> stationName;
    std::optional<std::string> stationHttpsPort;
    // Site-type codes served; none when the reply has no list.
    std::optional<std::vector<std::string>> modulelist;
    int32_t carrieroperator = 0;
    int32_t ispPhoneXNuvUaIsp = 0;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

    // "DX" 1, "YD" 2, "LT" 3, "NW" 4 (exactly); anything else, or nothing, 0.
    static int32_t getXNuvUaIspTypeWithString(const std::optional<std::string>& word);

protected:
    NUV_TestSpeedRes() = default;
};
