/*
 * Saves a value through Util and reads it back twice, through Util and through a second
 * UserDefaults opened on the same path.
 */
#include "foundation/NSUserDefaults+Util.h"
#include "platform/core/UserDefaults.h"

#include <gtest/gtest.h>

using platform::Value;

TEST(DefaultsUtilTest, SavedValuesAreOnDiskAtOnce) {
    Value mode = Value::dictionary({{"noPicture", true}, {"checked", 1}, {"name", "无图模式"}});
    ASSERT_TRUE(Util::nuv_saveObject(mode, "nuv_readingMode"));
    EXPECT_EQ(Util::nuv_objectForKey("nuv_readingMode"), mode);

    // A new launch reads what was written, without anyone calling synchronize.
    platform::UserDefaults fromDisk(platform::UserDefaults::standard().path());
    EXPECT_EQ(fromDisk.object("nuv_readingMode"), mode);

    // Saving an empty Value clears the key, so it then reads like one never stored.
    ASSERT_TRUE(Util::nuv_saveObject(Value(), "nuv_readingMode"));
    EXPECT_FALSE(Util::nuv_objectForKey("nuv_readingMode").has_value());
    EXPECT_FALSE(Util::nuv_objectForKey("never stored").has_value());
    EXPECT_FALSE(Util::nuv_saveObject(Value::array({Value()}), "with a null"));
}
