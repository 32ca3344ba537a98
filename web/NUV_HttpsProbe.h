#pragma once

#include <functional>
#include <string>

// One connection to an https address whose only purpose is to settle the server's trust with the app's pinned
// policy before pages call the host; its data is ignored. Main thread only.
namespace NUV_HttpsProbe {

// Starts the probe; `done` hears whether the server was trusted (not called for an empty address).
void start(const std::string& address, std::function<void(bool trusted)> done);

} // namespace NUV_HttpsProbe
