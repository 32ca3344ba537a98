/*
 * Measures stations by leaving marks on their shared records: testSiteSpeed stamps the start, and
 * applyReply later subtracts it from the time of the answer. It must therefore run before its
 * replies are applied. Replies and failures carry no record, so both are matched to a station by
 * address, and speedText turns the resulting number into the column's text.
 */
#include "startup/stations/StationSpeedColumn.h"

#include "net/NUV_BaseDataControl.h"
#include "net/NUV_StationServerInfo.h"
#include "net/NUV_TestSpeedRes.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/network/URLError.h"

#include <cmath>

namespace StationSpeedColumn {

namespace {

// The station address a reply reports: its own address and port, as the site table writes addresses.
std::string reportedAddress(const NUV_TestSpeedRes& res) {
    const std::string ip = res.stationIp.value_or("");
    const std::string port = res.stationPort.value_or("");
    if (ip.rfind("http://", 0) == 0) return ip + ":" + port + "/";
    return "http://" + ip + ":" + port + "/";
}

double nowSeconds() { return platform::Clock::now().secondsSince1970; }

} // namespace

void testSiteSpeed(const Stations& stations, NUV_RequestWithBaseReq* requester) {
    // A copy: a reply handled while sending must not change the list under the loop.
    const Stations list = stations;
    for (const auto& station : list) {
        if (!station) continue;
        NUV_BaseDataControl::sendTestSpeedReq(station->sStationIp, kTestTimeout, requester);
        station->dTestStartTime = nowSeconds();
    }
}

void applyReply(const Stations& stations, const ReceiverData& reply) {
    auto res = reply.dataAs<NUV_TestSpeedRes>();
    if (!res) return;
    const std::string reported = reportedAddress(*res);
    for (const auto& station : stations) {
        if (!station) continue;
        if (station->sStationIp != reported && (!reply.url || station->sStationIp != *reply.url)) continue;
        station->dTestEndTime = nowSeconds();
        // Seconds to whole milliseconds, cut off rather than rounded: 0.0457 s becomes 45.
        station->nStationSpeed = int64_t(std::trunc((station->dTestEndTime - station->dTestStartTime) * 1000));
        station->nStationWeight = platform::text::integerValue(res->stationWeight.value_or(""));
        station->fStationLoad = platform::text::floatValue(res->stationLoad.value_or(""));
        return;
    }
}

void applyFailure(const Stations& stations, const std::optional<platform::Error>& error) {
    if (!error) return;
    const auto failing = platform::failingURLString(*error);
    if (!failing) return;
    for (const auto& station : stations) {
        // Searches within the failing URL because it may be longer than the station's address. An
        // empty address is excluded since it would be found in any text.
        if (station && !station->sStationIp.empty() && failing->find(station->sStationIp) != std::string::npos) {
            station->nStationSpeed = -1;
            return;
        }
    }
}

std::string speedText(const NUV_StationServerInfo& station) {
    if (station.nStationSpeed == -1) return kTimeoutText;
    return std::to_string(station.nStationSpeed) + " ms";
}

} // namespace StationSpeedColumn
