/*
 * Builds parallel tables of the IPv4 interfaces that are up and answers with one address text from
 * them. The IPv4 pass has to run first, because the hardware pass creates no slots and only fills
 * those whose interface name matches. A slot number means the same interface in all four tables,
 * and addr_count is both the number in use and the next free slot.
 */
#include "foundation/GetAddresses.h"

#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"

#include <arpa/inet.h>

#include <cstdio>
#include <optional>

using platform::NetworkInterface;

namespace {

// Six bytes of a link address text ("aa:bb:cc:dd:ee:ff", any case); nothing for another form.
std::optional<std::array<unsigned, 6>> sixBytes(const std::string& text) {
    std::array<unsigned, 6> b{};
    int used = 0;
    // %n stores how many characters were consumed, so comparing it with the size rejects trailing
    // characters: the full form uses 17.
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%n", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &used) != 6 ||
        size_t(used) != text.size())
        return std::nullopt;
    return b;
}

} // namespace

std::shared_ptr<GetAddresses> GetAddresses::shareInstance() { return platform::LaunchScope::shared<GetAddresses>(); }

void GetAddresses::init() { init(platform::Device::interfaces()); }

void GetAddresses::init(const std::vector<NetworkInterface>& interfaces) {
    collect_ipv4_interfaces(interfaces);
    collect_hardware_addresses(interfaces);
}

void GetAddresses::collect_ipv4_interfaces(const std::vector<NetworkInterface>& interfaces) {
    std::string lastName;
    for (const auto& i : interfaces) {
        if (i.family != NetworkInterface::Family::IPv4) continue;
        // Alias names such as en0:1 count as their interface; only its first address is recorded.
        std::string name = i.name.substr(0, i.name.find(':'));
        if (name == lastName) continue;
        // Set before the up check, so when an interface's first address is down, the aliases
        // directly after it are skipped too. Only neighbouring IPv4 entries are compared.
        lastName = name;
        if (!i.up || addr_count == kMaxAddresses) continue;
        in_addr value{};
        if (inet_pton(AF_INET, i.address.c_str(), &value) != 1) continue;
        addr_interface_names[addr_count] = name;
        addr_ip_texts[addr_count] = i.address;
        addr_ip_values[addr_count] = value.s_addr;
        ++addr_count;
    }
}

void GetAddresses::collect_hardware_addresses(const std::vector<NetworkInterface>& interfaces) {
    for (const auto& i : interfaces) {
        if (i.family != NetworkInterface::Family::Link) continue;
        auto bytes = sixBytes(i.address);
        if (!bytes) continue;
        // Twelve digits, five colons and the terminator make 18.
        char text[18];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", (*bytes)[0], (*bytes)[1], (*bytes)[2],
                      (*bytes)[3], (*bytes)[4], (*bytes)[5]);
        for (size_t slot = 0; slot < addr_count; ++slot) {
            // A slot that already has a hardware text is passed over, so the first link entry for
            // a name is kept.
            if (addr_interface_names[slot] == i.name && addr_hw_texts[slot].empty()) {
                addr_hw_texts[slot] = text;
                break;
            }
        }
    }
}

std::string GetAddresses::deviceMACAdress() const {
    for (size_t slot = 0; slot < addr_count; ++slot) {
        // An en0 slot with a nonzero address ends the search even without a hardware text, giving
        // "(null)"; the fallback below is reached only when no slot qualifies.
        if (addr_ip_values[slot] != 0 && addr_interface_names[slot] == "en0")
            return addr_hw_texts[slot].empty() ? "(null)" : addr_hw_texts[slot];
    }
    return addr_count > 1 && !addr_ip_texts[1].empty() ? addr_ip_texts[1] : "(null)";
}
