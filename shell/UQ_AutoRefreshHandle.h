#pragma once

#include "platform/core/Object.h"

#include <memory>

namespace platform {
class Timer;
}
namespace platform::ui {
class NavigationController;
}

// The app's one refresh timer: every nRefreshTimer seconds it asks the top screen of the tab the user selected
// last to refresh itself (autoRefresh), when that screen derives from one of the two base screen classes. A tick
// without network stops it. Owned by the main controller; main thread only.
class UQ_AutoRefreshHandle : public platform::Object {
    APP_OBJECT(UQ_AutoRefreshHandle, platform::Object)

public:
    ~UQ_AutoRefreshHandle() override;

    // Starts (again) with the settings' interval; none runs when it is 0.
    void uq_startRefresh();
    void uq_stopRefresh();
    // Drops a running timer, then with start set and an interval above 0 schedules a new repeating one, so a
    // restart begins the period again and no second timer ever runs.
    void startAutoRefreshTimer(double interval, bool start);
    // The tick.
    void autoRefreshHangQingTrade();

    std::shared_ptr<platform::ui::NavigationController> selectNav;
    std::shared_ptr<platform::Timer> autoRefreshTimer;

protected:
    UQ_AutoRefreshHandle() = default;
};
