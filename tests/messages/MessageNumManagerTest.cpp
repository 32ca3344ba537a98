/*
 * Checks how read counts are named, kept and found again in the user defaults. A key joins the
 * name of the message type and the signed-in identifier, so signIn() decides whose count the next
 * save or read touches. The tests follow one count from its key to memory, then to the file on
 * disk, and at last through a relaunch. The settings object holding the identifier is shared, so
 * TearDown empties it after each test.
 */
#include "messages/NUV_MessageNumManager.h"

#include "platform/core/UserDefaults.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

namespace {

class MessageNumManagerTest : public ::testing::Test {
protected:
    void TearDown() override { NUV_SettingManager::shareInstance()->setSIdentifierId(""); }
    static void signIn(const std::string& user) { NUV_SettingManager::shareInstance()->setSIdentifierId(user); }
    NUV_MessageNumManager& counts = NUV_MessageNumManager::getInstance();
};

TEST_F(MessageNumManagerTest, KeysNameTheTypeAndTheUserWithNullForWhatIsMissing) {
    struct Case {
        int64_t type;
        const char* user;
        const char* key;
    } cases[] = {
        {2, "13800000000", "MessageType_GongGao-13800000000"},
        {2, "", "MessageType_GongGao-(null)"},
        {1, "u", "MessageType_YuJing-u"},
        {3, "u", "MessageType_XinGuShenGou-u"},
        {7, "u", "MessageType_XinGuZhongQian-u"},
        {8, "u", "MessageType_ZiXunCaiBian-u"},
        {0, "u", "(null)-u"},
        {4, "u", "(null)-u"},
        {5, "", "(null)-(null)"},
        {6, "u", "(null)-u"},
        {9, "u", "(null)-u"},
    };
    // Whatever is missing is written as the text "(null)", on either side of the dash: type 2
    // without a user ends in it, type 4 begins with it, and type 5 without a user is
    // "(null)-(null)".
    for (const auto& c : cases) {
        signIn(c.user);
        EXPECT_EQ(counts.keyOfMessageType(c.type), c.key) << c.type << " " << c.user;
    }
}

TEST_F(MessageNumManagerTest, CountsArePerUserAndTypeReplaceEarlierOnesAndAreWrittenOut) {
    signIn("13800000000");
    EXPECT_EQ(counts.readNumOfMessageCenterList(2), 0);
    counts.saveNum(25, 2);
    counts.saveNum(7, 4); // every unnamed type shares one count
    // Type 9 reads what was saved for type 4, since both give the key "(null)-13800000000".
    EXPECT_EQ(counts.readNumOfMessageCenterList(9), 7);
    EXPECT_EQ(platform::UserDefaults::standard().integer("MessageType_GongGao-13800000000"), 25);

    signIn("13900000000");
    EXPECT_EQ(counts.readNumOfMessageCenterList(2), 0);
    counts.saveNum(3, 2);
    signIn("");
    counts.saveNum(11, 2);

    // What a new launch reads: the file written out.
    ASSERT_TRUE(platform::UserDefaults::standard().synchronize());
    platform::UserDefaults onDisk(platform::UserDefaults::standard().path());
    EXPECT_EQ(onDisk.integer("MessageType_GongGao-(null)"), 11);
    EXPECT_EQ(onDisk.integer("MessageType_GongGao-13800000000"), 25);
    EXPECT_EQ(onDisk.integer("MessageType_GongGao-13900000000"), 3);
    EXPECT_EQ(onDisk.integer("(null)-13800000000"), 7);

    // The identifier is still empty here, so this reads the 11 saved without a user and not the 3
    // or the 25.
    EXPECT_EQ(counts.readNumOfMessageCenterList(2), 11);
    signIn("13800000000");
    EXPECT_EQ(counts.readNumOfMessageCenterList(2), 25);
    counts.saveNum(0, 2); // a clear: the next total counts as all new
    EXPECT_EQ(counts.readNumOfMessageCenterList(2), 0);
    signIn("13900000000");
    EXPECT_EQ(counts.readNumOfMessageCenterList(2), 3);
}

} // namespace

namespace {

// The settings store's first-open clean-up drops every stored key it does not know, read counts too, at each
// launch until the first open is over; from then on the counts outlive a relaunch.
TEST_F(MessageNumManagerTest, CountsOutliveARelaunchOnceTheFirstOpenIsOver) {
    testsupport::TempAppHome home;
    auto settings = NUV_SettingManager::shareInstance();
    settings->bFisrtOpenApp = false;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kFisrtOpenApp);
    signIn("13800000000");
    // The count is saved after the flag is stored and written out before the relaunch, because
    // what is only in memory would be lost with the old launch.
    NUV_MessageNumManager::getInstance().saveNum(25, 2);
    ASSERT_TRUE(platform::UserDefaults::standard().synchronize());

    home.relaunch();
    // The identifier is set again because the key is built from it. Both singletons are asked for
    // anew after the relaunch, and nothing fetched before it is used.
    signIn("13800000000");
    EXPECT_EQ(NUV_MessageNumManager::getInstance().readNumOfMessageCenterList(2), 25);
}

} // namespace
