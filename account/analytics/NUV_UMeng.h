#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <string>

// The wrapper of the Umeng statistics kit the screens call; the events go to the analytics stand-in under the
// service name "Umeng". The app never starts the kit; its events are handed over all the same. Class operations
// only; main thread.
class NUV_UMeng {
public:
    static constexpr const char* kService = "Umeng";
    // The attribute that carries an event's number.
    static constexpr const char* kCountAttribute = "__ct__";

    // Starts the kit with the key, report policy and channel.
    static void startWithAppkey(const std::string& appKey, int64_t reportPolicy, const std::string& channelId);
    // Switches the kit's encryption of its reports.
    static void setEncryptEnabled(bool enabled);
    // Records the event.
    static void event(const std::string& eventId);
    // Records the event with the attributes and the number's text form as the "__ct__" attribute.
    static void umengEvent(const std::string& eventId, platform::ValueDictionary attributes,
                           const platform::Value& number);
};
