/*
 * Forwards events and settings to the shared analytics object under the service name "Umeng",
 * without state of its own.
 */
#include "account/analytics/NUV_UMeng.h"

#include "platform/core/Text.h"
#include "platform/services/Analytics.h"

void NUV_UMeng::startWithAppkey(const std::string& appKey, int64_t reportPolicy, const std::string& channelId) {
    platform::Analytics::shared()->start(kService, appKey, channelId, reportPolicy);
}

void NUV_UMeng::setEncryptEnabled(bool enabled) { platform::Analytics::shared()->setEncryptEnabled(kService, enabled); }

void NUV_UMeng::event(const std::string& eventId) { platform::Analytics::shared()->event(kService, eventId); }

void NUV_UMeng::umengEvent(const std::string& eventId, platform::ValueDictionary attributes,
                           const platform::Value& number) {
    // Replaces a value the caller put under the same key. The dictionary is taken by value, so the
    // caller's copy stays unchanged, and the label is left unset.
    attributes[kCountAttribute] = platform::Value(platform::text::format("%@", number));
    platform::Analytics::shared()->event(kService, eventId, std::nullopt, std::move(attributes));
}
