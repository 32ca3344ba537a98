#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct Error;
}
class NUV_RequestWithBaseReq;
class NUV_StationServerInfo;
class ReceiverData;

// What the two station switch screens share: the speed test of every listed station, measured in milliseconds on
// the shared station records, and the speed column's text. The records are the site table's own, so the values
// stay after a screen closes and the start-up choice sees them. Main thread only.
namespace StationSpeedColumn {

using Stations = std::vector<std::shared_ptr<NUV_StationServerInfo>>;

// The speed-test time-out of the screens, in seconds.
inline constexpr int64_t kTestTimeout = 15;
inline constexpr const char* kTimeoutText = "超时";

// Sends one speed test per station, in list order, through the requester, and stamps each start.
void testSiteSpeed(const Stations& stations, NUV_RequestWithBaseReq* requester);
// A speed-test reply: the first station whose address is the one the reply reports (or the tested address)
// gets its answer time in milliseconds, weight and load. Anything else changes nothing.
void applyReply(const Stations& stations, const ReceiverData& reply);
// A failure whose failing address names a station marks that station as timed out (-1).
void applyFailure(const Stations& stations, const std::optional<platform::Error>& error);
// "超时" for a timed-out station, else "<value> ms".
std::string speedText(const NUV_StationServerInfo& station);

} // namespace StationSpeedColumn
