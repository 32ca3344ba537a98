#pragma once

#include <string>

// The wrapper of the Umeng statistics kit the screens call; the events go to the analytics stand-in under the
// service name "Umeng". Class operations only; main thread.
class NUV_UMeng {
public:
    static constexpr const char* kService = "Umeng";

    // Records the event.
    static void event(const std::string& eventId);
};
