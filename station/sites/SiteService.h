#pragma once

#include "station/sites/SiteProfile.h"

namespace station {

class Station;

// The speed test: GET "/api/system/sitestatus/{host}/{appId}/" answers the station's address, ports, name,
// site codes, weight, load and carrier, with the phone's carrier in the header "X-NUV-UA-ISP".
void installSiteStatus(Station& station, const SiteProfile& profile);

} // namespace station
