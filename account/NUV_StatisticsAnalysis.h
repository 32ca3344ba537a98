#pragma once

#include "platform/core/Value.h"

#include <string>

// The wrapper of the TalkingData statistics kit; the events go to the analytics stand-in under the service name
// "TalkingData". Class operations only; main thread.
class NUV_StatisticsAnalysis {
public:
    static constexpr const char* kService = "TalkingData";

    static void event(const std::string& eventId);
    static void trackEvent(const std::string& eventId, const std::string& label);
    static void trackEvent(const std::string& eventId, const std::string& label, platform::ValueDictionary parameters);
};
