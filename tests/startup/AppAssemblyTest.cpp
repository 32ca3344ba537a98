#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "skin/NUV_Skin.h"
#include "startup/NUV_SettingManager.h"
#include "startup/SettingSeams.h"

#include <gtest/gtest.h>

namespace {

// A key of the app's numbered tables whose day and night values differ.
constexpr const char* kTitleColor = "BaseNavigationBarTitleColor";
constexpr const char* kDayTitleColor = "#FFFFFF";
constexpr const char* kNightTitleColor = "#E6E8EB";

class AppAssembly : public testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources"); }
    static void relaunch() { platform::AppHome::setRoot(platform::AppHome::root()); }
};

TEST_F(AppAssembly, TheStoredNightSkinTypeSelectsTheNightTablesAfterARelaunch) {
    auto settings = NUV_SettingManager::shareInstance();
    NUV_Skin::setSkinType(1);
    settings->writeUserDefaultDataWithKey("SKin");
    EXPECT_EQ(platform::UserDefaults::standard().integer("SKin"), 1);

    relaunch();
    EXPECT_EQ(NUV_Skin::skinType(), 0);
    EXPECT_EQ(NUV_Skin::getColorString(kTitleColor), kDayTitleColor);
    NUV_SettingManager::shareInstance(); // the store loads "SKin" into the skin engine
    EXPECT_EQ(NUV_Skin::skinType(), 1);
    EXPECT_EQ(NUV_Skin::getColorString(kTitleColor), kNightTitleColor);
}

TEST_F(AppAssembly, TheSettingsStoreAndTheSkinEngineShareOneSkinType) {
    SettingSeams::skinType()->setSkinType(1);
    EXPECT_EQ(NUV_Skin::skinType(), 1);
    EXPECT_EQ(NUV_Skin::getColorString(kTitleColor), kNightTitleColor);

    NUV_Skin::setSkinType(0);
    EXPECT_EQ(SettingSeams::skinType()->skinType(), 0);
}

} // namespace
