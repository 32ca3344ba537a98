/*
 * Checks that reachability, URL opening and the watch-list identifier follow the two shared stores
 * and the platform layer. A test prepares a state, calls the helper, then checks the returned
 * value and often what the call left behind in the switches or in the opener's call log. The
 * fixture reads the store values before a test body runs and writes them back afterwards.
 */
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Reachability.h"
#include "platform/core/URLOpener.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <gtest/gtest.h>

using platform::URLOpener;

namespace {

// Reduces the opener's log to the opens that succeeded, in call order, so a refused URL is absent
// from the result.
std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (const auto& call : URLOpener::calls())
        if (call.kind == URLOpener::Call::Kind::Open && call.result) out.push_back(call.url);
    return out;
}

// The shared stores outlive a test: put back what a test changes.
class NetworkStateTest : public testing::Test {
protected:
    // GoogleTest runs this after a failed assertion too, so a failing test still hands the old
    // values on.
    void TearDown() override {
        settings->sOpenAppUrlScheme = savedScheme;
        settings->setSIdentifierId(savedId);
        switches->bSupportZXStockAutoSync = savedSync;
        switches->netWorkstatus = savedStatus;
    }
    // The two pointers must stay above the saved values: members are initialised in declaration
    // order, and the initialisers below read through them.
    std::shared_ptr<NUV_SettingManager> settings = NUV_SettingManager::shareInstance();
    std::shared_ptr<NUV_SupportFunManager> switches = NUV_SupportFunManager::shareInstance();
    std::string savedScheme = settings->sOpenAppUrlScheme;
    std::string savedId = settings->sIdentifierId();
    bool savedSync = switches->bSupportZXStockAutoSync;
    int64_t savedStatus = switches->netWorkstatus;
};

} // namespace

TEST_F(NetworkStateTest, NetworkStatusIsStoredInTheFeatureSwitches) {
    struct Case {
        platform::NetworkStatus status;
        bool enabled;
    } cases[] = {
        {platform::NotReachable, false}, {platform::ReachableViaWiFi, true}, {platform::ReachableViaWWAN, true}};
    for (const auto& c : cases) {
        platform::Reachability::setStatusForTesting(c.status);
        EXPECT_EQ(NUV_PublicMethod::isNetworkEnable(), c.enabled);
        // The switches hold the status as the number of the enum value, read back here after the
        // query.
        EXPECT_EQ(switches->netWorkstatus, int64_t(c.status));
    }
    // The last row left the status at ReachableViaWWAN, and a mobile connection alone does not
    // count as 2G.
    EXPECT_FALSE(NUV_PublicMethod::netWorkstatusIs2G());
}

TEST_F(NetworkStateTest, OnlyAllowedSchemesAndPlainNumbersAreOpened) {
    EXPECT_TRUE(NUV_PublicMethod::openUrlPath("https://example.com/help"));
    EXPECT_FALSE(NUV_PublicMethod::openUrlPath("javascript:alert(1)"));
    EXPECT_FALSE(NUV_PublicMethod::openUrlPath("not a url"));

    // Without the chat app (its scheme cannot be opened) nothing is opened, whatever the URL.
    EXPECT_FALSE(NUV_PublicMethod::openUrlPath("https://example.com/chat", nullptr));

    // A leading plus passes, while a number followed by other text and an empty number add no
    // entry to the list below.
    NUV_PublicMethod::openTelphone("+8695555");
    NUV_PublicMethod::openTelphone("95555;https://evil.example");
    NUV_PublicMethod::openTelphone("");
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://example.com/help", "tel://+8695555"}));

    // Once this scheme can be opened, the call that failed above succeeds with the same arguments.
    URLOpener::allowScheme("mqq");
    EXPECT_TRUE(NUV_PublicMethod::openUrlPath("https://example.com/chat", nullptr));
    EXPECT_EQ(opened().back(), "https://example.com/chat");
}

TEST_F(NetworkStateTest, SchemeUrlsUseTheAppsOwnSchemeByDefault) {
    // The setting holds the bare scheme; the opened URL gains the "://".
    settings->sOpenAppUrlScheme = "brokeropen";
    EXPECT_TRUE(NUV_PublicMethod::openSchemeUrl(std::nullopt));
    EXPECT_EQ(opened(), std::vector<std::string>{"brokeropen://"});
    EXPECT_FALSE(NUV_PublicMethod::openSchemeUrl(std::string("otherapp")));
    EXPECT_TRUE(NUV_PublicMethod::openSchemeUrl(std::string("https")));
}

TEST_F(NetworkStateTest, WatchListSyncIdentifierNeedsTheSwitchAndASignedInUser) {
    settings->setSIdentifierId("13800138000");
    switches->bSupportZXStockAutoSync = false;
    EXPECT_FALSE(NUV_PublicMethod::getZiXuanSynchronousId().has_value());
    switches->bSupportZXStockAutoSync = true;
    EXPECT_EQ(NUV_PublicMethod::getZiXuanSynchronousId(), "13800138000");
    // An empty identifier gives no value at all, not an empty string, even with the switch on.
    settings->setSIdentifierId("");
    EXPECT_FALSE(NUV_PublicMethod::getZiXuanSynchronousId().has_value());
}
