#include "platform/core/Reachability.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"

namespace platform {

namespace {

// The status a test fixed for this launch.
struct ForcedStatus {
    std::optional<NetworkStatus> status;
};

bool isCellularName(const std::string& name) {
    for (const char* prefix : {"pdp_ip", "rmnet", "wwan", "ppp"})
        if (text::hasPrefix(name, prefix)) return true;
    return false;
}

bool usableAddress(const NetworkInterface& i) {
    if (!i.up || i.loopback || i.address.empty()) return false;
    if (i.family == NetworkInterface::Family::IPv4) return i.address != "0.0.0.0";
    // A link-local IPv6 address alone reaches nothing beyond the link.
    if (i.family == NetworkInterface::Family::IPv6) return !text::hasPrefix(text::lowercase(i.address), "fe80");
    return false;
}

} // namespace

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection() {
    return LaunchScope::shared<Reachability>();
}

Reachability::~Reachability() { stopNotifier(); }

NetworkStatus Reachability::statusFromInterfaces(const std::vector<NetworkInterface>& interfaces) {
    bool cellular = false;
    for (const auto& i : interfaces) {
        if (!usableAddress(i)) continue;
        if (!isCellularName(i.name)) return ReachableViaWiFi;
        cellular = true;
    }
    return cellular ? ReachableViaWWAN : NotReachable;
}

NetworkStatus Reachability::currentReachabilityStatus() const {
    if (auto forced = LaunchScope::shared<ForcedStatus>()->status) return *forced;
    return statusFromInterfaces(Device::interfaces());
}

bool Reachability::startNotifier() {
    if (timer_) return true;
    lastStatus_ = currentReachabilityStatus();
    std::weak_ptr<Reachability> weak = std::static_pointer_cast<Reachability>(shared_from_this());
    timer_ = RunLoop::main().scheduleTimer(kPollInterval, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->checkNow();
    });
    return true;
}

void Reachability::stopNotifier() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void Reachability::checkNow() {
    NetworkStatus now = currentReachabilityStatus();
    if (now == lastStatus_) return;
    lastStatus_ = now;
    if (!timer_) return;
    NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, shared_from_this(),
                                             Value::dictionary({{"status", int64_t(now)}}));
}

void Reachability::setStatusForTesting(std::optional<NetworkStatus> status) {
    LaunchScope::shared<ForcedStatus>()->status = status;
    reachabilityForInternetConnection()->checkNow();
}

} // namespace platform
