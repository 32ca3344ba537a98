#pragma once

#include "platform/core/Value.h"

#include <string>

// The wrapper of the Baidu statistics kit the screens call; the events go to the analytics stand-in under the
// service the launch starts ("Baidu"). Class operations only; main thread.
class UQ_BaiduManager {
public:
    // Records the event with its label.
    static void setBaiduEventWithLogString(const std::string& eventId, const std::string& label);
    // Records the event with its label and attributes.
    static void setBaiduEventWithLogStringWithEventWithDictionary(const std::string& eventId, const std::string& label,
                                                                  platform::ValueDictionary attributes);
};
