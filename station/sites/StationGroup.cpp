#include "station/sites/StationGroup.h"

#include "station/Endpoints.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/UpgradeService.h"

namespace station {

StationGroup::StationGroup(std::vector<SiteProfile> profiles, Station::Options options, StartupOptions startup)
    : profiles_(std::move(profiles)) {
    options.port = options.httpsPort = 0;
    auto market = std::make_shared<SampleMarket>(options.seed);
    for (const auto& profile : profiles_) {
        auto station = std::make_unique<Station>(options);
        installEndpoints(*station);
        installSiteStatus(*station, profile);
        // The packages the init login announces.
        installUpgradeService(*station, startup.upgrade);
        stations_.push_back(std::move(station));
    }
    for (auto& station : stations_) installStartupService(*station, market, startup, [this] { return listed(); });
}

std::vector<ListedStation> StationGroup::listed() const {
    std::lock_guard lock(portsMutex_);
    std::vector<ListedStation> list;
    for (size_t i = 0; i < stations_.size(); ++i) {
        auto [port, httpsPort] = i < ports_.size() ? ports_[i] : std::pair<uint16_t, uint16_t>{0, 0};
        list.push_back({stations_[i]->host(), port, httpsPort, profiles_[i]});
    }
    return list;
}

StationGroup::~StationGroup() { stop(); }

platform::Status StationGroup::start() {
    for (size_t i = 0; i < stations_.size(); ++i) {
        if (auto status = stations_[i]->start(); !status) {
            stop();
            return status;
        }
        std::lock_guard lock(portsMutex_);
        ports_.resize(stations_.size());
        ports_[i] = {stations_[i]->port(), stations_[i]->httpsPort()};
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
