/*
 * Answers questions about the device from one DeviceState per launch, which the setters change and
 * the getters read. The machine name and the network interfaces come from the system (uname,
 * getifaddrs) as long as no value has been set. The vendor identifier comes from a file in the app
 * home instead; it is made when that file holds no valid one, and then remembered in the state.
 */
#include "platform/core/Device.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <cstdio>

namespace platform {

namespace {

// The facts as this launch sees them: a new launch starts from the defaults and reads the vendor identifier of its
// home anew.
struct DeviceState {
    ScreenProfile screen;
    std::string systemVersion = "12.0";
    // While this is empty, machine() asks the system; interfaces works the same way.
    std::optional<std::string> machine;
    std::optional<std::vector<NetworkInterface>> interfaces;
    std::optional<std::string> carrierCountryCode;
    std::string locale = "zh_CN";
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    // Empty until identifierForVendor() is first called in this launch.
    std::string vendorId;
};

DeviceState& state() { return *LaunchScope::shared<DeviceState>(); }

bool isLandscape(Orientation o) { return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight; }

// Gives one entry per address, so an interface with a link, an IPv4 and an IPv6 address appears
// three times under one name. A failing getifaddrs gives an empty list.
std::vector<NetworkInterface> systemInterfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs leaves ifa_addr null for an interface without an address.
        if (!a->ifa_addr || !a->ifa_name) continue;
        NetworkInterface item;
        item.name = a->ifa_name;
        item.up = (a->ifa_flags & IFF_UP) != 0;
        item.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // Large enough for both families, and zeroed so that a failed inet_ntop leaves an empty
        // address.
        char buf[INET6_ADDRSTRLEN] = {};
        switch (a->ifa_addr->sa_family) {
        case AF_INET:
            item.family = NetworkInterface::Family::IPv4;
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, buf, sizeof buf);
            item.address = buf;
            break;
        case AF_INET6:
            item.family = NetworkInterface::Family::IPv6;
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ifa_addr)->sin6_addr, buf, sizeof buf);
            item.address = buf;
            break;
        case AF_PACKET: {
            auto* ll = reinterpret_cast<sockaddr_ll*>(a->ifa_addr);
            // The text below prints exactly six bytes, so hardware addresses of other lengths are
            // left out; continue moves on to the next list entry, past the push_back.
            if (ll->sll_halen != 6) continue;
            item.family = NetworkInterface::Family::Link;
            // Six pairs of hex digits, five colons and the terminating null: 12 + 5 + 1 = 18.
            char mac[18];
            std::snprintf(mac, sizeof mac, "%02X:%02X:%02X:%02X:%02X:%02X", ll->sll_addr[0], ll->sll_addr[1],
                          ll->sll_addr[2], ll->sll_addr[3], ll->sll_addr[4], ll->sll_addr[5]);
            item.address = mac;
            break;
        }
        default: continue;
        }
        out.push_back(std::move(item));
    }
    // The entries hold their own copies of the names and addresses, so the list can be freed
    // before returning.
    freeifaddrs(list);
    return out;
}

} // namespace

ScreenProfile Device::screen() { return state().screen; }

// Stores the profile as it is: width and height must already match its orientation, since
// setOrientation() swaps them relative to that.
void Device::setScreen(const ScreenProfile& profile) { state().screen = profile; }

void Device::setOrientation(Orientation orientation) {
    auto& s = state().screen;
    // Only a change between portrait and landscape swaps: 375 x 667 in portrait becomes 667 x 375
    // in LandscapeLeft, and turning on to LandscapeRight keeps it.
    if (isLandscape(s.orientation) != isLandscape(orientation)) std::swap(s.width, s.height);
    s.orientation = orientation;
}

std::string Device::systemName() { return "iOS"; }

std::string Device::systemVersion() { return state().systemVersion; }

void Device::setSystemVersion(const std::string& version) { state().systemVersion = version; }

bool Device::systemVersionAtLeast(const std::string& version) {
    // Anything but Ascending passes, so an equal version counts as "at least".
    return text::compare(systemVersion(), version, text::Numeric) != text::Ordering::Ascending;
}

std::string Device::model() { return "iPhone"; }

UserInterfaceIdiom Device::userInterfaceIdiom() { return state().idiom; }

void Device::setUserInterfaceIdiom(UserInterfaceIdiom idiom) { state().idiom = idiom; }

std::string Device::machine() {
    if (state().machine) return *state().machine;
    utsname u{};
    if (uname(&u) != 0) return "x86_64";
    return u.machine;
}

void Device::setMachine(const std::string& machine) {
    // The empty text removes the override, and machine() goes back to uname.
    state().machine = machine.empty() ? std::nullopt : std::optional<std::string>(machine);
}

std::string Device::identifierForVendor() {
    auto& s = state();
    if (!s.vendorId.empty()) return s.vendorId;
    const std::string path = text::appendingPathComponent(AppHome::library(), ".identifierForVendor");
    std::string id = text::trimming(files::readText(path).value_or(""));
    // A file that is missing or holds something other than a UUID leads to a new identifier, which
    // replaces its content.
    if (!text::isUuidString(id)) {
        id = text::uuidString();
        // Not being able to keep it only means the next launch makes another one.
        files::writeAtomically(path, id, 0600);
    }
    // Remembered even when the write failed, so the answer stays the same for the rest of the
    // launch.
    s.vendorId = id;
    return id;
}

std::vector<NetworkInterface> Device::interfaces() {
    // An empty list that was set still counts as set and stands for a device with no interfaces;
    // only nothing falls through to the system.
    if (state().interfaces) return *state().interfaces;
    return systemInterfaces();
}

void Device::setInterfacesForTesting(std::optional<std::vector<NetworkInterface>> interfaces) {
    state().interfaces = std::move(interfaces);
}

std::string Device::localeIdentifier() { return state().locale; }

void Device::setLocaleIdentifier(const std::string& locale) { state().locale = locale.empty() ? "zh_CN" : locale; }

std::optional<std::string> Device::carrierCountryCode() { return state().carrierCountryCode; }

void Device::setCarrierCountryCode(std::optional<std::string> code) { state().carrierCountryCode = std::move(code); }

} // namespace platform
