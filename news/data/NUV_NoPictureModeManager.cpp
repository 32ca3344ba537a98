#include "news/data/NUV_NoPictureModeManager.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NSUserDefaults+Util.h"
#include "net/NUV_NetworkMonitor.h"
#include "platform/core/Clock.h"

namespace {
bool storedFlag(const char* key) {
    auto value = Util::nuv_objectForKey(key);
    return value && value->asBool();
}
} // namespace

void NUV_NoPictureModeManager::saveNoPictureModeState(bool on) { Util::nuv_saveObject(on, kNoPictureModeKey); }

bool NUV_NoPictureModeManager::isNoPictureMode() { return storedFlag(kNoPictureModeKey); }

void NUV_NoPictureModeManager::saveCheckBoxState(bool ticked) { Util::nuv_saveObject(ticked, kCheckBoxKey); }

bool NUV_NoPictureModeManager::hasChoicedNoPictureMode() { return storedFlag(kCheckBoxKey); }

void NUV_NoPictureModeManager::saveLastShowAlertDate() { Util::nuv_saveObject(platform::Clock::now(), kDateKey); }

platform::Date NUV_NoPictureModeManager::lastShowAlertDate() {
    auto value = Util::nuv_objectForKey(kDateKey);
    if (value && value->datePtr()) return *value->datePtr();
    return platform::Clock::now();
}

bool NUV_NoPictureModeManager::hasPastOneWeek() {
    return NUV_Manage::nuv_timeIntervalDaySinceDate(lastShowAlertDate()) > 6;
}

bool NUV_NoPictureModeManager::shouldShowNoPictureModeAlert() {
    if (!NUV_NetworkMonitor::canReachNetwork() || NUV_NetworkMonitor::currentNetWorkIsWifi()) return false;
    if (isNoPictureMode()) return false;
    if (hasChoicedNoPictureMode() && !hasPastOneWeek()) return false;
    saveLastShowAlertDate();
    return true;
}

void NUV_NoPictureModeManager::handleAlertAnswer(int64_t buttonIndex) {
    saveCheckBoxState(false);
    saveNoPictureModeState(buttonIndex == 1);
}
