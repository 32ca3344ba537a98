#include "foundation/GetAddresses.h"
#include "foundation/NUV_GetIP.h"
#include "platform/core/Device.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

using Family = platform::NetworkInterface::Family;
using platform::NetworkInterface;

namespace {

NetworkInterface ip(std::string name, Family family, std::string address, bool up = true) {
    NetworkInterface i;
    i.name = std::move(name);
    i.family = family;
    i.address = std::move(address);
    i.up = up;
    i.loopback = i.name == "lo0";
    return i;
}

NetworkInterface v4(std::string name, std::string address, bool up = true) {
    return ip(std::move(name), Family::IPv4, std::move(address), up);
}
NetworkInterface v6(std::string name, std::string address) {
    return ip(std::move(name), Family::IPv6, std::move(address));
}
NetworkInterface hw(std::string name, std::string address) {
    return ip(std::move(name), Family::Link, std::move(address));
}

} // namespace

TEST(NUV_GetIPTest, PicksByInterfaceOrderAndFamily) {
    struct Case {
        const char* what;
        std::vector<NetworkInterface> interfaces;
        std::string preferV4, preferV6;
    } cases[] = {
        {"Wi-Fi beats cellular",
         {v4("lo0", "127.0.0.1"), v4("pdp_ip0", "10.1.2.3"), v4("en0", "192.168.1.20"), v6("en0", "fe80::1")},
         "192.168.1.20",
         "fe80::1"},
        {"cellular only", {v4("pdp_ip0", "10.1.2.3"), v6("utun0", "fd00::5")}, "10.1.2.3", "fd00::5"},
        {"a later address of one key wins",
         {v4("en0", "192.168.1.20"), v4("en0", "192.168.1.21")},
         "192.168.1.21",
         "192.168.1.21"},
        {"down interfaces do not count",
         {v4("en0", "192.168.1.20", false), v4("utun0", "10.8.0.2")},
         "10.8.0.2",
         "10.8.0.2"},
        {"loopback only", {v4("lo0", "127.0.0.1"), v6("lo0", "::1")}, "0.0.0.0", "0.0.0.0"},
        {"nothing at all", {}, "0.0.0.0", "0.0.0.0"},
    };
    for (const auto& c : cases) {
        platform::Device::setInterfacesForTesting(c.interfaces);
        EXPECT_EQ(NUV_GetIP::getIPAddress(true), c.preferV4) << c.what;
        EXPECT_EQ(NUV_GetIP::getIPAddress(false), c.preferV6) << c.what;
    }

    platform::Device::setInterfacesForTesting(std::vector{v4("lo0", "127.0.0.1"), v4("en0", "192.168.1.20"),
                                                          v6("en0", "fe80::1"), hw("en0", "aa:bb:cc:00:11:22")});
    auto all = NUV_GetIP::getIPAddresses();
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(*all, (std::map<std::string, std::string>{
                        {"lo0/ipv4", "127.0.0.1"}, {"en0/ipv4", "192.168.1.20"}, {"en0/ipv6", "fe80::1"}}));
    platform::Device::setInterfacesForTesting(std::vector<NetworkInterface>{});
    EXPECT_FALSE(NUV_GetIP::getIPAddresses().has_value());
}

TEST(GetAddressesTest, HardwareAddressOfEn0ElseTheSecondInterfacesIPv4) {
    struct Case {
        const char* what;
        std::vector<NetworkInterface> interfaces;
        std::string expected;
    } cases[] = {
        {"en0 with its hardware address",
         {v4("lo0", "127.0.0.1"), v4("en0", "192.168.1.20"), hw("lo0", "00:00:00:00:00:00"),
          hw("en0", "a4:5e:60:0b:1c:2d")},
         "A4:5E:60:0B:1C:2D"},
        {"en0 without a hardware address", {v4("lo0", "127.0.0.1"), v4("en0", "192.168.1.20")}, "(null)"},
        {"no en0: the second interface's IPv4",
         {v4("lo0", "127.0.0.1"), v4("pdp_ip0", "10.1.2.3"), hw("pdp_ip0", "02:00:00:00:00:01")},
         "10.1.2.3"},
        {"no en0 and one interface", {v4("lo0", "127.0.0.1")}, "(null)"},
        {"en0 down is not recorded",
         {v4("lo0", "127.0.0.1"), v4("en0", "192.168.1.20", false), v4("utun0", "10.8.0.2")},
         "10.8.0.2"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetAddresses::create(c.interfaces)->deviceMACAdress(), c.expected) << c.what;
}

TEST(GetAddressesTest, TablesRecordAliasesOnceAndHoldAtMostThirtyTwo) {
    auto tables = GetAddresses::create(std::vector<NetworkInterface>{
        v4("en0", "192.168.1.20"), v4("en0:1", "192.168.1.99"), v4("pdp_ip0", "10.1.2.3"), v4("en0", "192.168.1.50")});
    ASSERT_EQ(tables->addr_count, 3u); // the alias right after en0 is skipped; en0 again after another name is not
    EXPECT_EQ(tables->addr_interface_names[0], "en0");
    EXPECT_EQ(tables->addr_ip_texts[0], "192.168.1.20");
    EXPECT_EQ(tables->addr_ip_values[0], htonl(0xC0A80114));
    EXPECT_EQ(tables->addr_interface_names[1], "pdp_ip0");
    EXPECT_EQ(tables->addr_ip_texts[2], "192.168.1.50");

    std::vector<NetworkInterface> many;
    for (int i = 0; i < 40; ++i) many.push_back(v4("utun" + std::to_string(i), "10.9.0." + std::to_string(i + 1)));
    EXPECT_EQ(GetAddresses::create(many)->addr_count, GetAddresses::kMaxAddresses);

    platform::Device::setInterfacesForTesting(
        std::vector{v4("lo0", "127.0.0.1"), v4("en0", "192.168.1.20"), hw("en0", "a4:5e:60:0b:1c:2d")});
    auto shared = GetAddresses::shareInstance();
    EXPECT_EQ(shared, GetAddresses::shareInstance());
}
