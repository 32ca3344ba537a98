#pragma once

#include "platform/core/Value.h"

#include <string>

// The wrapper of the TalkingData statistics kit; the events and page views go to the analytics stand-in under the
// service name "TalkingData". The app never starts the kit; its events are handed over all the same. Class
// operations only; main thread.
class NUV_StatisticsAnalysis {
public:
    static constexpr const char* kService = "TalkingData";

    // Starts the kit on the channel with exception and signal reports on.
    static void startWithAppkey(const std::string& appKey, const std::string& channelId);
    // The kit has no encryption switch: nothing.
    static void setEncryptEnabled(bool enabled);
    static void event(const std::string& eventId);
    static void trackEvent(const std::string& eventId, const std::string& label);
    static void trackEvent(const std::string& eventId, const std::string& label, platform::ValueDictionary parameters);
    // The number's text form goes as the label, the attributes as parameters.
    static void umengEvent(const std::string& eventId, platform::ValueDictionary attributes,
                           const platform::Value& number);
    static void beginLogPageView(const std::string& pageName);
    static void endLogPageView(const std::string& pageName);
};
