#pragma once

// What the app starts at launch for the accounts subsystem: the analytics service. Class operations only.
class UQ_AppLaunchTool {
public:
    // The analytics service name under which the launch's statistics go.
    static constexpr const char* kBaiduService = "Baidu";

    // Starts the statistics service with the settings' analytics app key; nothing when the key is empty.
    static void startStatististicsAnalysis();
};
