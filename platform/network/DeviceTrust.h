#pragma once

#include "platform/core/Value.h"

#include <vector>

namespace platform {

// Certificates installed on the device (as a profile on a phone): connections that trust the system's anchors
// trust these too, for the current launch. Pinned connections are not affected. Main thread only.
class DeviceTrust {
public:
    static void installCertificates(std::vector<Data> certificates); // DER
    static std::vector<Data> certificates();
};

} // namespace platform
