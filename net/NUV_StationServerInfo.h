#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One broker station. The site table owns the records; the speed test and the station screens work on the
// very same objects, so a value written by one is seen by all.
class NUV_StationServerInfo : public platform::Object {
    APP_OBJECT(NUV_StationServerInfo, platform::Object)
public:
    static constexpr const char* kStatusMsgNotRated = "不用作优选站点";
    static constexpr const char* kStatusMsgUsable = "作为优选站点";
    static constexpr const char* kStatusMsgLoadOutOfRange = "负载不可用站点";

    std::string sStationIp; // "http://" host ":" port "/": requests and replies are matched on it
    std::string sStationName;
    std::string sStationHttpsPort;
    double dTestStartTime = 0; // seconds since 1970
    double dTestEndTime = 0;
    int64_t nStationSpeed = 0; // rating 0..100 from the speed test, or milliseconds from the station screens
    int64_t nStationWeight = 0;
    double fStationLoad = 0;
    // Site-type codes served, as decimal texts; none stands for the null marker (serves nothing).
    std::optional<std::vector<std::string>> modulelist;
    int32_t carrieroperator = 0; // 0 none, 1 "DX", 2 "YD", 3 "LT", 4 "NW"
    std::string sCityCode;
    std::string sCityName;
    int64_t nStatusCode = -1; // -1 not rated, 1 usable, 0 load out of range
    std::string sStatusMsg = kStatusMsgNotRated;

protected:
    NUV_StationServerInfo() = default;
};
