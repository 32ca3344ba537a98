/*
 * Checks the stored reading settings: night mode, font size, and the no-picture mode with its
 * prompt. The calls are static, so no object carries the state between them: a value saved in one
 * step decides what the later getters return. Defaults are therefore read before the first save,
 * and colours, image names and the prompt after one. The prompt also depends on the network status
 * in a shared manager and on the clock, which the test replaces and moves by hand.
 */
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/data/NUV_NoPictureModeManager.h"
#include "platform/core/Clock.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <gtest/gtest.h>

using Night = NUV_NewsNightThemeManager;
using NoPicture = NUV_NoPictureModeManager;

TEST(ReadingModes, AFreshInstallHasEveryModeOff) {
    EXPECT_FALSE(Night::isNightMode());
    EXPECT_FALSE(Night::isBigFontMode());
    EXPECT_FALSE(NoPicture::isNoPictureMode());
    EXPECT_FALSE(NoPicture::hasChoicedNoPictureMode());
    Night::saveNightModeState(true);
    NoPicture::saveNoPictureModeState(true);
    EXPECT_TRUE(Night::isNightMode());
    EXPECT_TRUE(NoPicture::isNoPictureMode());
}

TEST(ReadingModes, ColoursAndImagesFollowTheNightMode) {
    auto hex = [](const char* text) { return NUV_HexToUIColor::nuv_colorWithHexString(text); };
    struct Case {
        bool night;
        const char *list, *separator, *header, *headerText, *time, *modeImage, *fontImage;
    };
    // This test saves no font state before the loop, so both rows expect the small-font image, and
    // its ending follows the night mode.
    for (const auto& c : std::vector<Case>{
             {false, "ffffff", "E0E0E0", "f3f3f3", "333333", "858585", "news_day_mode",
              "holv_news_btn_smallfont_normal_mode"},
             {true, "101419", "202125", "1b1c20", "899198", "707070", "news_night_mode",
              "holv_news_btn_smallfont_night_mode"},
         }) {
        Night::saveNightModeState(c.night);
        EXPECT_EQ(Night::listViewBackGroundColor(), hex(c.list));
        EXPECT_EQ(Night::webviewBgColorWithNightMode(c.night), hex(c.list));
        EXPECT_EQ(Night::cellSeparatorColor(), hex(c.separator));
        EXPECT_EQ(Night::topicHeaderViewBackGroundColor(), hex(c.header));
        EXPECT_EQ(Night::topicHeaderLabelTextColor(), hex(c.headerText));
        EXPECT_EQ(Night::newsTimeColor(), hex(c.time));
        EXPECT_EQ(Night::newsTimeColorWithNightMode(!c.night), hex(c.time)); // the stored mode decides
        EXPECT_EQ(Night::nightModeButtonImageName(), c.modeImage);
        EXPECT_EQ(Night::fontButtonImageName(), c.fontImage);
    }
    // The last row left night mode on, so the big font is expected with the night image.
    Night::saveFontState(true);
    EXPECT_EQ(Night::fontButtonImageName(), "holv_news_btn_bigfont_night_mode");
    for (bool read : {false, true}) {
        EXPECT_EQ(Night::newsTitleColorWithReadFlag(read)->collectorKey(),
                  Night::newsContentColorWithReadFlag(read)->collectorKey());
    }
    EXPECT_EQ(Night::newsTitleColorWithReadFlag(true)->collectorKey(), "News_Content_Text_Color_Read");
    EXPECT_EQ(Night::newsTitleColorWithReadFlag(false)->collectorKey(), "News_Content_Text_Color_No_Read");
}

TEST(ReadingModes, TheNoPicturePromptIsDueOnCellularOnly) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 2, 10, 0, 0);
    // A reference, so the assignments below write straight into the shared manager that the prompt
    // check reads.
    auto& status = NUV_SupportFunManager::shareInstance()->netWorkstatus;
    for (int64_t network : {0, 2}) {
        status = network;
        EXPECT_FALSE(NoPicture::shouldShowNoPictureModeAlert()) << network;
    }
    EXPECT_EQ(NoPicture::lastShowAlertDate(), platform::Clock::now()); // nothing stored

    status = 1;
    EXPECT_TRUE(NoPicture::shouldShowNoPictureModeAlert());
    clock.advance(3600);
    EXPECT_TRUE(NoPicture::shouldShowNoPictureModeAlert()); // due every time while the box is not ticked
    EXPECT_EQ(NoPicture::lastShowAlertDate(), platform::Clock::now());

    NoPicture::saveCheckBoxState(true);
    // With the box ticked the prompt waits seven days: 6 days 23 hours is 601200 s and not yet
    // due, and one more hour makes exactly 604800 s, which already counts as due.
    clock.advance(6 * 86400 + 23 * 3600);
    EXPECT_FALSE(NoPicture::shouldShowNoPictureModeAlert());
    clock.advance(3600);
    EXPECT_TRUE(NoPicture::shouldShowNoPictureModeAlert());

    // The answer: the second button turns the mode on and clears the box; then the prompt is never due.
    NoPicture::handleAlertAnswer(1);
    EXPECT_TRUE(NoPicture::isNoPictureMode());
    EXPECT_FALSE(NoPicture::hasChoicedNoPictureMode());
    // The status is still 1 and the box is clear, so here it is the mode itself that holds the
    // prompt back.
    EXPECT_FALSE(NoPicture::shouldShowNoPictureModeAlert());
    NoPicture::handleAlertAnswer(0);
    EXPECT_FALSE(NoPicture::isNoPictureMode());
}
