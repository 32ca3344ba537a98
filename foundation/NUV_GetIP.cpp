/*
 * Collects the addresses of the interfaces that are up, then picks one from a fixed list of
 * interface names. No result is kept between calls, so two calls can differ when the network
 * changes.
 */
#include "foundation/NUV_GetIP.h"

#include "platform/core/Device.h"

#include <array>

using platform::NetworkInterface;

std::optional<std::map<std::string, std::string>> NUV_GetIP::getIPAddresses() {
    std::map<std::string, std::string> addresses;
    for (const auto& i : platform::Device::interfaces()) {
        // Link entries must go here, because the next line labels whatever is not IPv4 as "ipv6".
        if (!i.up || i.family == NetworkInterface::Family::Link) continue;
        const char* family = i.family == NetworkInterface::Family::IPv4 ? "ipv4" : "ipv6";
        addresses[i.name + "/" + family] = i.address;
    }
    if (addresses.empty()) return std::nullopt;
    return addresses;
}

std::string NUV_GetIP::getIPAddress(bool preferIPv4) {
    static constexpr std::array<const char*, 3> kInterfaces = {"en0", "pdp_ip0", "utun0"};
    auto addresses = getIPAddresses();
    if (!addresses) return "0.0.0.0";
    // The family is the outer loop and outranks the interface: with preferIPv4, "pdp_ip0/ipv4"
    // wins over "en0/ipv6".
    for (const char* family : preferIPv4 ? std::array{"ipv4", "ipv6"} : std::array{"ipv6", "ipv4"}) {
        for (const char* name : kInterfaces) {
            auto it = addresses->find(std::string(name) + "/" + family);
            if (it != addresses->end()) return it->second;
        }
    }
    return "0.0.0.0";
}
