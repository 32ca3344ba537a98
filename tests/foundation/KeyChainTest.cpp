/*
 * Saves, replaces, loads and deletes values through NUV_KeyChain and looks at the platform
 * Keychain beneath to count the items. A second test loads after a simulated relaunch.
 */
#include "platform/core/Keychain.h"
#include "foundation/NUV_KeyChain.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using platform::Value;

TEST(NUV_KeyChainTest, SaveReplacesLoadAndDeleteRoundTrip) {
    const std::string key = "com.nuv.demo.keyChain.519";
    Value first = Value::dictionary({{"com.nuv.demo.uuid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}});
    Value second =
        Value::dictionary({{"nuv_IdentifierId", "13800138000"}, {"count", 2}, {"list", Value::array({"a"})}});

    EXPECT_FALSE(NUV_KeyChain::load(key).has_value());
    ASSERT_TRUE(NUV_KeyChain::save(key, first));
    ASSERT_TRUE(NUV_KeyChain::save(key, second));
    EXPECT_EQ(NUV_KeyChain::load(key), second);
    EXPECT_EQ(platform::Keychain::standard().items().size(), 1u); // one item, not two
    // The key serves as both service and account, so one key names one item.
    EXPECT_EQ(NUV_KeyChain::getKeychainQuery(key).at("service"), Value(key));
    EXPECT_EQ(NUV_KeyChain::getKeychainQuery(key).at("account"), Value(key));

    // A value that cannot be stored fails and leaves the previous one in place.
    EXPECT_FALSE(NUV_KeyChain::save(key, Value::array({Value()})));
    EXPECT_EQ(NUV_KeyChain::load(key), second);

    EXPECT_TRUE(NUV_KeyChain::delete_(key));
    EXPECT_FALSE(NUV_KeyChain::load(key).has_value());
    // Deleting reports whether there was something to delete, so the second call fails.
    EXPECT_FALSE(NUV_KeyChain::delete_(key));
    EXPECT_FALSE(NUV_KeyChain::save("", first));
}

TEST(NUV_KeyChainTest, ItemsSurviveARelaunch) {
    testsupport::TempAppHome home;
    ASSERT_TRUE(NUV_KeyChain::save("device", Value("id-1")));
    // The relaunch stands between save and load, so the value has to come from what was stored.
    home.relaunch();
    EXPECT_EQ(NUV_KeyChain::load("device"), Value("id-1"));
}
