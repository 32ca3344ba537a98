#pragma once

#include "platform/core/Error.h"
#include "station/Station.h"
#include "station/TlsIdentity.h"
#include "station/sites/SiteService.h"
#include "station/sites/StartupService.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace station {

// Several broker stations on 127.0.0.1, one per profile, each serving the app's endpoints and its speed test,
// all with the same options (TLS identity, for the app pins its certificate; seed; capture bounds) on ports of their
// own; the init login of each lists them all. Gives the four station lists the app's settings keep ("siteIP",
// "siteName", "httpsPort", "siteFunCode") in the order of the profiles.
class StationGroup {
public:
    explicit StationGroup(std::vector<SiteProfile> profiles, Station::Options options = {},
                          StartupOptions startup = {});
    ~StationGroup();
    StationGroup(const StationGroup&) = delete;
    StationGroup& operator=(const StationGroup&) = delete;

    platform::Status start();
    void stop();

    size_t size() const { return stations_.size(); }
    Station& operator[](size_t index) { return *stations_[index]; }
    const SiteProfile& profile(size_t index) const { return profiles_[index]; }
    // The stations as the init login lists them, with the ports they were started on (0 before), also when one
    // has been stopped since. Usable from any thread.
    std::vector<ListedStation> listed() const;

    std::string siteIPList() const; // "http://127.0.0.1:<port>/,..."
    std::string siteNameList() const;
    std::string httpsPortList() const;
    std::string siteFunCodeList() const; // "202_203,204_208"

private:
    std::string joined(std::string (*item)(const Station&, const SiteProfile&)) const;

    std::vector<SiteProfile> profiles_;
    std::vector<std::unique_ptr<Station>> stations_;
    mutable std::mutex portsMutex_;
    std::vector<std::pair<uint16_t, uint16_t>> ports_; // http, https
};

} // namespace station
