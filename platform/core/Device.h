#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The screen in points as currently oriented, and its scale.
struct ScreenProfile {
    double width = 375;
    double height = 667;
    double scale = 2;
    Orientation orientation = Orientation::Portrait;
    bool operator==(const ScreenProfile&) const = default;
};

// What kind of device the app runs on (the phone toolkit's values).
enum class UserInterfaceIdiom { Phone = 0, Pad = 1 };

// One address of a network interface, as getifaddrs lists it.
struct NetworkInterface {
    enum class Family { IPv4, IPv6, Link };
    std::string name; // "en0", "pdp_ip0", "eth0", ...
    Family family = Family::IPv4;
    std::string address; // dotted IPv4, IPv6 text, or "AA:BB:CC:DD:EE:FF" for a link address
    bool up = false;
    bool loopback = false;
};

// What the app may ask about the device. Everything is settable for tests and the app runner, for the current
// launch: a new launch starts from the defaults below. Main thread only.
class Device {
public:
    static ScreenProfile screen();
    static void setScreen(const ScreenProfile& profile);
    // Turning between portrait and landscape swaps the width and height.
    static void setOrientation(Orientation orientation);

    static std::string systemName();    // "iOS"
    static std::string systemVersion(); // "12.0"
    static void setSystemVersion(const std::string& version);
    // The system version compared numerically ("12.0" >= "9.0", "10.0.3" < "10.2").
    static bool systemVersionAtLeast(const std::string& version);
    static std::string model(); // "iPhone"
    // A phone unless set (tests set a tablet).
    static UserInterfaceIdiom userInterfaceIdiom();
    static void setUserInterfaceIdiom(UserInterfaceIdiom idiom);
    // The machine identifier of the system's uname call ("x86_64" here).
    static std::string machine();
    static void setMachine(const std::string& machine);

    // A UUID text kept in the app home across launches (Library/.identifierForVendor).
    static std::string identifierForVendor();

    // The device's interfaces (getifaddrs), or the list set for tests.
    static std::vector<NetworkInterface> interfaces();
    static void setInterfacesForTesting(std::optional<std::vector<NetworkInterface>> interfaces);

    // The device's region format ("zh_CN"), used by date and number formatting.
    static std::string localeIdentifier();
    static void setLocaleIdentifier(const std::string& locale);

    // The SIM carrier's country code: nothing unless set (no SIM).
    static std::optional<std::string> carrierCountryCode();
    static void setCarrierCountryCode(std::optional<std::string> code);
};

} // namespace platform
