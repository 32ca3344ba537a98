#pragma once

#include <map>
#include <optional>
#include <string>

// The device's IP address for the trade pages, read afresh from the interfaces at every call.
class NUV_GetIP {
public:
    NUV_GetIP() = delete;

    // "name/ipv4" or "name/ipv6" -> address text for every address of an interface that is up (a later address
    // of the same key replaces an earlier one); nothing when there is none.
    static std::optional<std::map<std::string, std::string>> getIPAddresses();
    // The first address under "en0", "pdp_ip0", "utun0", IPv4 before IPv6 when preferIPv4 (else the reverse);
    // "0.0.0.0" when there is none.
    static std::string getIPAddress(bool preferIPv4);
};
