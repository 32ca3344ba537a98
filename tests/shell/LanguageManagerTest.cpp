#include "shell/language/NUV_LanguageManager.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/Bundle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "shell/NUV_AppOperateGuideView.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The app's own resources, with the device reporting the given language.
void installApp(const std::string& deviceLanguage) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    platform::Bundle::setPreferredLanguages({deviceLanguage});
}

} // namespace

TEST(LanguageManager, FreshInstallWithAForeignDeviceLanguageShowsSimplifiedAndKeepsTheCode) {
    installApp("en");
    EXPECT_FALSE(NUV_LanguageManager::userLanguage());
    EXPECT_EQ(NUV_LocalizedText("nuv_OK"), "确定");
    EXPECT_EQ(NUV_LanguageManager::userLanguage(), "en");
    // Stored, so the next launch finds it.
    EXPECT_EQ(platform::UserDefaults::standard().storedValues().count("userLanguage"), 1u);
}

TEST(LanguageManager, FreshInstallFollowsADeviceLanguageTheAppHas) {
    installApp("zh-Hant");
    EXPECT_EQ(NUV_LocalizedText("nuv_OK"), "確定");
    EXPECT_EQ(NUV_LanguageManager::userLanguage(), "zh-Hant");
}

TEST(LanguageManager, ChoosingALanguageSwitchesEveryLaterLookupAndPostsNothing) {
    installApp("zh-Hans");
    EXPECT_EQ(NUV_LocalizedText("nuv_Unit_Wan"), "万");
    int posts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserverForName(
        "Notification_SettingLanguage", [&](const platform::Notification&) { ++posts; });

    NUV_LanguageManager::setUserlanguage("zh-Hant");
    EXPECT_EQ(NUV_LocalizedText("nuv_Unit_Wan"), "萬");
    EXPECT_EQ(NUV_LocalizedText("nuv_OK"), "確定");
    EXPECT_EQ(NUV_LanguageManager::userLanguage(), "zh-Hant");
    EXPECT_EQ(posts, 0);

    // A language the app lacks reads simplified Chinese but is stored as given.
    NUV_LanguageManager::setUserlanguage("fr");
    EXPECT_EQ(NUV_LocalizedText("nuv_Unit_Wan"), "万");
    EXPECT_EQ(NUV_LanguageManager::userLanguage(), "fr");
    EXPECT_EQ(posts, 0);
}

TEST(LanguageManager, TheChoiceOutlivesTheLaunchAndOverridesTheDevice) {
    testsupport::TempAppHome home;
    installApp("zh-Hans");
    // The settings offer the choice once a launch has reached the main screen, which ends the first open.
    platform::UserDefaults::standard().set(NUV_SettingKeys::kFisrtOpenApp, false);
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    home.relaunch();
    EXPECT_EQ(NUV_LocalizedText("nuv_Cancel"), "取消");
    EXPECT_EQ(NUV_LocalizedText("nuv_NextUpgrade"), "下次再說");
}

TEST(LanguageManager, SystemLanguageChangeIsReportedOnceAfterTheFirstCall) {
    installApp("zh-Hans");
    EXPECT_EQ(NUV_LanguageManager::systemLanguage(), "zh-Hans");
    EXPECT_FALSE(NUV_LanguageManager::systemLanguageChanged()); // records the device's language
    EXPECT_EQ(platform::UserDefaults::standard().string("lastSystemLanguage"), "zh-Hans");
    EXPECT_FALSE(NUV_LanguageManager::systemLanguageChanged());

    platform::Bundle::setPreferredLanguages({"zh-Hant", "zh-Hans"});
    EXPECT_TRUE(NUV_LanguageManager::systemLanguageChanged());
    EXPECT_FALSE(NUV_LanguageManager::systemLanguageChanged());
    EXPECT_EQ(platform::UserDefaults::standard().string("lastSystemLanguage"), "zh-Hant");
}

TEST(LanguageManager, AMissingKeyShowsTheKey) {
    installApp("zh-Hans");
    EXPECT_EQ(NUV_LocalizedText("nuv_NoSuchText"), "nuv_NoSuchText");
}

// Every key the app looks up, and the keys the start-up screens will, has a real text in both languages.
TEST(LanguageManager, EveryKeyHasATextInBothTables) {
    const std::vector<std::string> keys = {
        // buttons and alert titles
        "nuv_OK", "nuv_Cancel", "nuv_known", "nuv_WarmTips", "nuv_ErrorAlertTitle", "nuv_WarmAlertTitle",
        "nuv_ConfirmAlertTitle", "nuv_PlaseInput", "nuv_Password",
        // network
        "nuv_NetWorkBusy", "nuv_NetWorkBusy_HOLV", "nuv_NetWorkTimeOut", "nuv_TestSpeed",
        // quote units and trading status
        "nuv_Unit_Wan", "nuv_Unit_Yi", "HQ_Status_preOpen", "HQ_Status_auction", "HQ_Status_trading",
        "HQ_Status_nooning", "HQ_Status_closing", "HQ_Status_notOpen",
        // upgrades
        "nuv_Upgrade", "nuv_NextUpgrade", "nuv_Upgrade_MainTitle", "nuv_Upgrade_MainTitle2", "nuv_titUpdateH5",
        "nuv_nextUpdate", "nuv_update", "h5_UpdateAlertChoise", "h5_UpdatingInfo", "h5_UpdateHandleInfo",
        "h5_UpdateSuccessInfo",
        // launch advert and rating prompt
        "Init_ADJump", "nuv_CommentTitle", "nuv_CommentSubTitle", "nuv_CommentCancle", "nuv_CommentDianZan",
        "nuv_CommentTucao"};
    installApp("zh-Hans");
    for (const char* language : {"zh-Hans", "zh-Hant"}) {
        NUV_LanguageManager::setUserlanguage(language);
        for (const auto& key : keys) {
            const std::string text = NUV_LocalizedText(key);
            EXPECT_FALSE(text.empty()) << language << " " << key;
            EXPECT_NE(text, key) << language << " " << key;
        }
    }
}

TEST(LanguageManager, PicturesWithTextComeInTheChosenLanguagesForm) {
    installApp("zh-Hans");
    const std::string traditional = testsupport::sourcePath("/resources/zh-Hant.lproj");
    for (const char* name :
         {"operateGuide0", "operateGuide1", "operateGuide2", "operateGuide3", "stockDetailOpeGuide_Img1_1136.png",
          "stockDetailOpeGuide_Img2_1136.png", "stockDetailOpeGuide_Img1_960.png", "stockDetailOpeGuide_Img2_960.png",
          "LaunchImage-800-667h@2x.png", "LaunchImage-1100-Portrait-2436h.png", "HQ_Market_HGT"}) {
        SCOPED_TRACE(name);
        NUV_LanguageManager::setUserlanguage("zh-Hans");
        ASSERT_TRUE(platform::Image::named(name));
        EXPECT_EQ(NUV_LanguageManager::imageNamed(name), platform::Image::named(name));
        NUV_LanguageManager::setUserlanguage("zh-Hant");
        ASSERT_TRUE(platform::Image::named(name, traditional));
        EXPECT_EQ(NUV_LanguageManager::imageNamed(name), platform::Image::named(name, traditional));
    }
    // The start-up guide shows them: its first page in traditional Chinese.
    auto guide = NUV_AppOperateGuideView::create(platform::Rect{0, 0, 375, 667});
    std::shared_ptr<platform::ui::ImageView> first;
    for (const auto& view : guide->scrollView()->subviews())
        if ((first = std::dynamic_pointer_cast<platform::ui::ImageView>(view))) break;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->image(), platform::Image::named("operateGuide0", traditional));
    // The launch picture carries the broker's name in it too.
    EXPECT_EQ(NUV_Category::nuv_getAppLaunchImage(),
              platform::Image::named("LaunchImage-800-667h@2x.png", traditional));
}
