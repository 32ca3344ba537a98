#include "station/sites/StationGroup.h"

#include "station/Endpoints.h"

namespace station {

StationGroup::StationGroup(std::vector<SiteProfile> profiles, std::optional<TlsIdentity> tls, uint64_t seed)
    : profiles_(std::move(profiles)) {
    for (const auto& profile : profiles_) {
        Station::Options options;
        options.tls = tls;
        options.seed = seed;
        auto station = std::make_unique<Station>(options);
        installEndpoints(*station);
        installSiteStatus(*station, profile);
        stations_.push_back(std::move(station));
    }
}

StationGroup::~StationGroup() { stop(); }

platform::Status StationGroup::start() {
    for (auto& station : stations_) {
        if (auto status = station->start(); !status) {
            stop();
            return status;
        }
    }
    return platform::Status::success();
}

void StationGroup::stop() {
    for (auto& station : stations_) station->stop();
}

std::string StationGroup::joined(std::string (*item)(const Station&, const SiteProfile&)) const {
    std::string list;
    for (size_t i = 0; i < stations_.size(); ++i) list += (i ? "," : "") + item(*stations_[i], profiles_[i]);
    return list;
}

std::string StationGroup::siteIPList() const {
    return joined([](const Station& s, const SiteProfile&) { return s.baseURL(); });
}

std::string StationGroup::siteNameList() const {
    return joined([](const Station&, const SiteProfile& p) { return p.name; });
}

std::string StationGroup::httpsPortList() const {
    return joined([](const Station& s, const SiteProfile&) { return std::to_string(s.httpsPort()); });
}

std::string StationGroup::siteFunCodeList() const {
    return joined([](const Station&, const SiteProfile& p) { return p.moduleText(); });
}

} // namespace station
