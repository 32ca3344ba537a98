#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace station {

// What one broker station is: its name, the site types it serves (201 trade pages, 202 quotes, 203 news and
// alerts, 204 user and system services, 208 messages and push), its carrier and what it reports of its
// weight and load to the app's speed test. One station process may serve several site types.
struct SiteProfile {
    std::string name = "开发站点";
    std::vector<int> siteTypes = {201, 202, 203, 204, 208};
    std::string carrier = "DX";       // the station's own carrier word ("DX", "YD", "LT", "NW")
    std::string clientCarrier = "DX"; // the carrier the station sees the phone's network on
    int64_t weight = 100;
    double load = 0.2;

    bool serves(int siteType) const;
    // The site codes joined by "_", as the settings store's station lists hold them ("202_204").
    std::string moduleText() const;
};

} // namespace station
