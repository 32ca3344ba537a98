#pragma once

#include "platform/core/Device.h"
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// 0 not reachable, 1 cellular, 2 Wi-Fi.
enum NetworkStatus : int64_t { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

// The internet reachability monitor. The status comes from the device's interfaces (or the status set
// for tests); once the notifier runs, every change is posted on the default notification centre as
// kReachabilityChangedNotification with this monitor as the object and {"status": n} as user info.
// Main thread only.
class Reachability : public Object {
    APP_OBJECT(Reachability, Object)
public:
    static constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";
    // How often the running notifier looks at the interfaces, in seconds on the clock.
    static constexpr double kPollInterval = 2.0;

    // The one monitor of the internet connection, for the launch.
    static std::shared_ptr<Reachability> reachabilityForInternetConnection();
    ~Reachability() override;

    NetworkStatus currentReachabilityStatus() const;
    bool startNotifier();
    void stopNotifier();
    bool isNotifying() const { return timer_ != nullptr; }
    // Looks at the status now and posts the change when it differs from the last one seen.
    void checkNow();

    // Wi-Fi when an up interface other than loopback and the cellular ones ("pdp_ip", "rmnet", "wwan",
    // "ppp") has an address, else cellular when one of those has, else not reachable.
    static NetworkStatus statusFromInterfaces(const std::vector<NetworkInterface>& interfaces);

    // Fixes the status for the launch (nothing: back to the interfaces) and posts the change when the notifier
    // runs.
    static void setStatusForTesting(std::optional<NetworkStatus> status);

protected:
    Reachability() = default;

private:
    NetworkStatus lastStatus_ = NotReachable;
    TimerPtr timer_;
};

} // namespace platform
