#pragma once

// Shortcuts over the network status the feature switches hold (0 none, 1 cellular, 2 Wi-Fi).
class NUV_NetworkMonitor {
public:
    static bool canReachNetwork();
    static bool currentNetWorkIsWifi();
};
