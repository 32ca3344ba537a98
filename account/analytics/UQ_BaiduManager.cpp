/*
 * Forwards labelled events to the shared analytics object, with or without attributes. It borrows
 * the service name from the launch tool, so events go to the service started there; a separate
 * name here could drift from it.
 */
#include "account/analytics/UQ_BaiduManager.h"

#include "account/analytics/UQ_AppLaunchTool.h"
#include "platform/services/Analytics.h"

void UQ_BaiduManager::setBaiduEventWithLogString(const std::string& eventId, const std::string& label) {
    platform::Analytics::shared()->event(UQ_AppLaunchTool::kBaiduService, eventId, label);
}

void UQ_BaiduManager::setBaiduEventWithLogStringWithEventWithDictionary(const std::string& eventId,
                                                                        const std::string& label,
                                                                        platform::ValueDictionary attributes) {
    platform::Analytics::shared()->event(UQ_AppLaunchTool::kBaiduService, eventId, label, std::move(attributes));
}
