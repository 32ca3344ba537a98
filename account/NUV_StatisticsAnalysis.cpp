#include "account/NUV_StatisticsAnalysis.h"

#include "platform/services/Analytics.h"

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
