/*
 * Injects device settings, network interfaces and handlers, then reads the effects back through
 * static calls. The interface list set on Device also feeds Reachability, which tells observers of
 * changes through NotificationCenter. URLOpener and ProcessExit pass their effects to a handler
 * set by the test, and URLOpener also logs its calls in order. This state is shared and static, so
 * the order of steps inside a test matters.
 */
#include "platform/core/Device.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Loopback is derived from the name alone, so the address given has no say in it.
NetworkInterface iface(std::string name, std::string address,
                       NetworkInterface::Family family = NetworkInterface::Family::IPv4, bool up = true) {
    NetworkInterface i;
    i.name = std::move(name);
    i.address = std::move(address);
    i.family = family;
    i.up = up;
    i.loopback = i.name == "lo0" || i.name == "lo";
    return i;
}

} // namespace

TEST(DeviceTest, ScreenAndSystemDefaults) {
    EXPECT_EQ(Device::screen(), (ScreenProfile{375, 667, 2, Orientation::Portrait}));
    Device::setScreen({375, 812, 3});
    // Turning from portrait to landscape swaps the sides: 375 by 812 becomes 812 by 375, and the
    // scale stays 3.
    Device::setOrientation(Orientation::LandscapeLeft);
    EXPECT_EQ(Device::screen(), (ScreenProfile{812, 375, 3, Orientation::LandscapeLeft}));
    Device::setOrientation(Orientation::LandscapeRight); // still landscape: no swap
    EXPECT_EQ(Device::screen().width, 812);

    EXPECT_EQ(Device::systemVersion(), "12.0");
    // Versions compare as numbers. As plain text "12.0" would sort before "9.0", because '1' comes
    // before '9'.
    EXPECT_TRUE(Device::systemVersionAtLeast("9.0"));
    EXPECT_TRUE(Device::systemVersionAtLeast("12.0"));
    EXPECT_FALSE(Device::systemVersionAtLeast("12.1"));
    Device::setSystemVersion("10.0.3");
    // The first parts tie at 10 and then 0 is less than 2, so the extra third part does not help.
    EXPECT_FALSE(Device::systemVersionAtLeast("10.2"));
    EXPECT_EQ(Device::model(), "iPhone");
    EXPECT_FALSE(Device::machine().empty());
    EXPECT_FALSE(Device::carrierCountryCode().has_value());
    Device::setCarrierCountryCode("460");
    EXPECT_EQ(Device::carrierCountryCode(), "460");
}

TEST(DeviceTest, VendorIdentifierIsKeptAcrossLaunches) {
    testsupport::TempAppHome home;
    const std::string id = Device::identifierForVendor();
    EXPECT_TRUE(text::isUuidString(id));
    EXPECT_EQ(Device::identifierForVendor(), id);
    // The home folder stays the same across the relaunch, and the identifier has to come back with
    // it.
    home.relaunch();
    EXPECT_EQ(Device::identifierForVendor(), id);
    // A second home acts as another install, so it must get an identifier of its own.
    testsupport::TempAppHome otherInstall;
    EXPECT_NE(Device::identifierForVendor(), id);
}

TEST(DeviceTest, InterfacesComeFromTheSystemUnlessInjected) {
    bool loopback = false;
    for (const auto& i : Device::interfaces())
        if (i.loopback && i.family == NetworkInterface::Family::IPv4) loopback = i.address == "127.0.0.1";
    EXPECT_TRUE(loopback);
    // The injected list replaces the system's instead of adding to it, so the loopback is gone and
    // the size is 1.
    Device::setInterfacesForTesting(std::vector<NetworkInterface>{iface("en0", "192.168.1.8")});
    ASSERT_EQ(Device::interfaces().size(), 1u);
    EXPECT_EQ(Device::interfaces()[0].name, "en0");
}

TEST(ReachabilityTest, StatusFromInterfaces) {
    using F = NetworkInterface::Family;
    struct Case {
        std::vector<NetworkInterface> interfaces;
        NetworkStatus expected;
    };
    // An interface counts only when it is up, is not loopback and has a usable address. fe80::1 is
    // link-local and the Link entry holds a hardware address, so neither counts. WiFi wins when
    // pdp_ip0 is present as well.
    const Case cases[] = {
        {{}, NotReachable},
        {{iface("lo0", "127.0.0.1")}, NotReachable},
        {{iface("en0", "192.168.1.8", F::IPv4, false)}, NotReachable},
        {{iface("en0", "fe80::1", F::IPv6)}, NotReachable},
        {{iface("en0", "AA:BB:CC:DD:EE:FF", F::Link)}, NotReachable},
        {{iface("pdp_ip0", "10.1.2.3")}, ReachableViaWWAN},
        {{iface("pdp_ip0", "10.1.2.3"), iface("en0", "2001:db8::5", F::IPv6)}, ReachableViaWiFi},
        {{iface("eth0", "172.17.0.2")}, ReachableViaWiFi},
    };
    for (const auto& c : cases) EXPECT_EQ(Reachability::statusFromInterfaces(c.interfaces), c.expected);
}

TEST(ReachabilityTest, ChangesArePostedWhileTheNotifierRuns) {
    TestClock clock;
    auto reach = Reachability::reachabilityForInternetConnection();
    std::vector<int64_t> seen;
    auto token = NotificationCenter::defaultCenter().addObserverForName(
        Reachability::kReachabilityChangedNotification, [&](const Notification& n) {
            EXPECT_EQ(n.object, reach);
            seen.push_back(n.userInfo["status"].asInteger());
        });

    // Set before the notifier starts, this is the baseline and is not posted, so the first value
    // seen is NotReachable.
    Reachability::setStatusForTesting(ReachableViaWiFi);
    reach->startNotifier();
    Reachability::setStatusForTesting(NotReachable);
    Reachability::setStatusForTesting(NotReachable); // no change, no post
    Reachability::setStatusForTesting(ReachableViaWWAN);
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(reach->currentReachabilityStatus(), ReachableViaWWAN);

    // Back to the interfaces: the notifier sees the change when it next looks.
    Device::setInterfacesForTesting(std::vector<NetworkInterface>{iface("en0", "192.168.1.8")});
    // Clearing the forced status makes the notifier look at once, with no clock advance. The later
    // interface change is noticed only after a poll interval has passed.
    Reachability::setStatusForTesting(std::nullopt);
    EXPECT_EQ(seen.back(), ReachableViaWiFi);
    Device::setInterfacesForTesting(std::vector<NetworkInterface>{});
    clock.advance(Reachability::kPollInterval);
    EXPECT_EQ(seen.back(), NotReachable);

    reach->stopNotifier();
    Reachability::setStatusForTesting(ReachableViaWiFi);
    // The four posts are NotReachable, WWAN, WiFi and NotReachable. The change made after
    // stopNotifier adds none.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(URLOpenerTest, AllowListAndRecordedCalls) {
    std::vector<std::string> handed;
    // Of all the calls below, only the accepted openURL reaches this handler; the canOpenURL
    // checks and the refused opens do not.
    URLOpener::setHandler([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(URLOpener::canOpenURL("tel://95555"));
    EXPECT_FALSE(URLOpener::canOpenURL("mqq://im/chat"));
    // The scheme matches in any letter case, and the URL is handed on and logged exactly as
    // written.
    EXPECT_TRUE(URLOpener::openURL("HTTPS://example.com/a"));
    EXPECT_FALSE(URLOpener::openURL("javascript:alert(1)"));
    EXPECT_FALSE(URLOpener::openURL("not a url"));
    URLOpener::allowScheme("mqq");
    EXPECT_TRUE(URLOpener::canOpenURL("mqq://im/chat"));

    using K = URLOpener::Call::Kind;
    // Refused calls are logged too, and allowing mqq later does not alter the earlier entry that
    // says false.
    EXPECT_EQ(URLOpener::calls(), (std::vector<URLOpener::Call>{{K::CanOpen, "tel://95555", true},
                                                                {K::CanOpen, "mqq://im/chat", false},
                                                                {K::Open, "HTTPS://example.com/a", true},
                                                                {K::Open, "javascript:alert(1)", false},
                                                                {K::Open, "not a url", false},
                                                                {K::CanOpen, "mqq://im/chat", true}}));
    EXPECT_EQ(handed, (std::vector<std::string>{"HTTPS://example.com/a"}));
    EXPECT_EQ(URLOpener::schemeOf("itms-apps://x"), "itms-apps");
    // An underscore is not allowed in a URL scheme, so the result is empty, whereas the hyphen in
    // itms-apps is fine.
    EXPECT_EQ(URLOpener::schemeOf("NUV_Native://x"), "");
}

TEST(URLOpenerTest, TheSettingsSchemeOpensTheAppsOwnPageOnly) {
    EXPECT_TRUE(URLOpener::canOpenURL(URLOpener::kOpenSettingsURLString));
    EXPECT_TRUE(URLOpener::openURL("app-settings:"));
    // Text after the colon makes the URL refused, even though the scheme itself is accepted.
    EXPECT_FALSE(URLOpener::openURL("app-settings:root=WIFI"));
    EXPECT_FALSE(URLOpener::openURL("prefs:root=WIFI"));
}

TEST(ProcessExitTest, TestsSeeTheExitCode) {
    // Starts at a value other than 0, so the check fails if the handler is never called.
    int code = -1;
    ProcessExit::setHandler([&](int c) { code = c; });
    ProcessExit::exit(0);
    EXPECT_EQ(code, 0);
}
