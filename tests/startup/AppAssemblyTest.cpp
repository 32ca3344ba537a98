#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/SettingSeams.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

namespace {

// A key of the app's numbered tables whose day and night values differ.
constexpr const char* kTitleColor = "BaseNavigationBarTitleColor";
constexpr const char* kDayTitleColor = "#FFFFFF";
constexpr const char* kNightTitleColor = "#E6E8EB";

class AppAssembly : public testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources")); }
    static void relaunch() { platform::AppHome::setRoot(platform::AppHome::root()); }
};

TEST_F(AppAssembly, TheStoredNightSkinTypeSelectsTheNightTablesAfterARelaunch) {
    auto settings = NUV_SettingManager::shareInstance();
    EXPECT_EQ(NUV_Skin::getColorString(kTitleColor), kDayTitleColor);
    NUV_Skin::setSkinType(1);
    settings->writeUserDefaultDataWithKey("SKin");
    EXPECT_EQ(platform::UserDefaults::standard().integer("SKin"), 1);

    relaunch(); // the launch opens the store, which loads "SKin" into the skin engine
    EXPECT_EQ(NUV_Skin::skinType(), 1);
    EXPECT_EQ(NUV_Skin::getColorString(kTitleColor), kNightTitleColor);
}

// On a first open the store drops every stored key it does not keep. The launch opens it before anything writes, so
// what the earliest writer stores (the language manager, at the first text lookup) stays, while a key an older
// version left goes.
TEST_F(AppAssembly, TheSettingsStoreOpensBeforeTheFirstWriterOfTheLaunch) {
    // Taken anew after each relaunch, which gives the home's defaults a new life.
    auto defaults = []() -> platform::UserDefaults& { return platform::UserDefaults::standard(); };
    defaults().set("OlderVersionKey", platform::Value("left"));
    defaults().synchronize();

    relaunch(); // a first open: the environment's list says "FisrtOpenApp"
    EXPECT_FALSE(defaults().object("OlderVersionKey"));
    platform::Bundle::setPreferredLanguages({"zh-Hant"});
    NUV_LanguageManager::initUserLanguage();
    ASSERT_EQ(defaults().string(NUV_LanguageManager::kUserLanguageKey), "zh-Hant");
    auto settings = NUV_SettingManager::shareInstance();
    EXPECT_TRUE(settings->bFisrtOpenApp);
    EXPECT_EQ(defaults().string(NUV_LanguageManager::kUserLanguageKey), "zh-Hant");
    // The hand-over to the main screen ends the first open.
    settings->bFisrtOpenApp = false;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kFisrtOpenApp);

    relaunch(); // the next start reads the stored language back
    EXPECT_EQ(NUV_LanguageManager::userLanguage(), "zh-Hant");
}

TEST_F(AppAssembly, TheSettingsStoreAndTheSkinEngineShareOneSkinType) {
    SettingSeams::skinType()->setSkinType(1);
    EXPECT_EQ(NUV_Skin::skinType(), 1);
    EXPECT_EQ(NUV_Skin::getColorString(kTitleColor), kNightTitleColor);

    NUV_Skin::setSkinType(0);
    EXPECT_EQ(SettingSeams::skinType()->skinType(), 0);
}

} // namespace
