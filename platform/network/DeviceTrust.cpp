#include "platform/network/DeviceTrust.h"

#include "platform/core/LaunchScope.h"

namespace platform {

namespace {
struct InstalledCertificates {
    std::vector<Data> certificates;
};
} // namespace

void DeviceTrust::installCertificates(std::vector<Data> certificates) {
    LaunchScope::shared<InstalledCertificates>()->certificates = std::move(certificates);
}

std::vector<Data> DeviceTrust::certificates() { return LaunchScope::shared<InstalledCertificates>()->certificates; }

} // namespace platform
