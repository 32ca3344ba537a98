/*
 * Starts the launch's analytics service from the stored settings, provided they hold a key for it.
 */
#include "account/analytics/UQ_AppLaunchTool.h"

#include "platform/services/Analytics.h"
#include "startup/settings/store/NUV_SettingManager.h"

void UQ_AppLaunchTool::startStatististicsAnalysis() {
    const auto& key = NUV_SettingManager::shareInstance()->sAnalysisAppKey;
    if (key.empty()) return;
    platform::Analytics::shared()->start(kBaiduService, key);
}
