#pragma once

#include "platform/core/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct NetworkInterface;
}

// The device's hardware (MAC) address text for the trade pages. The up IPv4 interfaces and the hardware
// addresses are read once, on first use, into tables of at most 32 interfaces, and kept for the launch.
class GetAddresses : public platform::Object {
    APP_OBJECT(GetAddresses, platform::Object)

public:
    static constexpr size_t kMaxAddresses = 32;

    // The launch's tables, read from the device on first use; main thread only.
    static std::shared_ptr<GetAddresses> shareInstance();

    // The hardware text ("AA:BB:CC:DD:EE:FF") of the first recorded "en0"; when there is none, the IPv4 text of
    // the second recorded interface; "(null)" when that is missing too.
    std::string deviceMACAdress() const;

    size_t addr_count = 0;
    std::array<std::string, kMaxAddresses> addr_interface_names;
    std::array<std::string, kMaxAddresses> addr_ip_texts;
    std::array<uint32_t, kMaxAddresses> addr_ip_values{}; // network byte order
    std::array<std::string, kMaxAddresses> addr_hw_texts;

protected:
    GetAddresses() = default;
    // Tables filled from the device's interfaces.
    void init();
    // Tables filled from the given interface list, in list order.
    void init(const std::vector<platform::NetworkInterface>& interfaces);

private:
    void collect_ipv4_interfaces(const std::vector<platform::NetworkInterface>& interfaces);
    void collect_hardware_addresses(const std::vector<platform::NetworkInterface>& interfaces);
};
