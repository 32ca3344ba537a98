/*
 * Forwards events and page views to the shared analytics object under one service name and keeps
 * no state of its own. The screen watcher feeds it class names as page names and configured labels
 * as event ids.
 */
#include "account/analytics/NUV_StatisticsAnalysis.h"

#include "platform/core/Text.h"
#include "platform/services/Analytics.h"

void NUV_StatisticsAnalysis::startWithAppkey(const std::string& appKey, const std::string& channelId) {
    auto analytics = platform::Analytics::shared();
    analytics->start(kService, appKey, channelId);
    // Both report switches are set per service, so they affect this kit alone.
    analytics->setExceptionReportEnabled(kService, true);
    analytics->setSignalReportEnabled(kService, true);
}

void NUV_StatisticsAnalysis::setEncryptEnabled(bool) {}

void NUV_StatisticsAnalysis::event(const std::string& eventId) {
    platform::Analytics::shared()->event(kService, eventId);
}

void NUV_StatisticsAnalysis::trackEvent(const std::string& eventId, const std::string& label) {
    platform::Analytics::shared()->event(kService, eventId, label);
}

void NUV_StatisticsAnalysis::trackEvent(const std::string& eventId, const std::string& label,
                                        platform::ValueDictionary parameters) {
    platform::Analytics::shared()->event(kService, eventId, label, std::move(parameters));
}

void NUV_StatisticsAnalysis::umengEvent(const std::string& eventId, platform::ValueDictionary attributes,
                                        const platform::Value& number) {
    // The number takes the label's place, so a number 3 is sent as the label "3" and the caller
    // has no label of its own here.
    trackEvent(eventId, platform::text::format("%@", number), std::move(attributes));
}

void NUV_StatisticsAnalysis::beginLogPageView(const std::string& pageName) {
    platform::Analytics::shared()->beginPageView(kService, pageName);
}

// Takes the page name again because nothing is remembered from the begin call; pass the same name
// to both.
void NUV_StatisticsAnalysis::endLogPageView(const std::string& pageName) {
    platform::Analytics::shared()->endPageView(kService, pageName);
}
