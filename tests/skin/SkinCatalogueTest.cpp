/*
 * Checks the skin resources the app ships, reached through two routes: the profile of the current
 * style, and the numbered tables read through NUV_Skin. The fixture points the main bundle at the
 * resources and starts the shared engine, after which the tests walk the catalogue's key lists and
 * ask that the keys resolve. Further tests compare colour values, so that a key which resolves to
 * an unreadable or wrongly coloured value also fails. Style, skin type and screen are shared
 * state, so a test sets what it needs before it looks anything up.
 */
#include "SkinCatalogue.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinSupport.h"
#include "skin/UQ_SkinUtilities.h"

#include "support/Pixels.h"
#include "support/SourcePaths.h"
#include <gtest/gtest.h>

using platform::Color;

namespace {

// The weights add up to 1, so white gives 1 and black 0. Components are used as they stand,
// without gamma correction, and alpha plays no part.
double luminance(const Color& c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }

// The app's own resources, as the app starts with them.
class ShippedSkins : public testing::Test {
protected:
    void SetUp() override {
        // The bundle path comes first because the engine's start reads the skin from it. The image
        // cache is emptied in between, as it answers by name and could hold an image from another
        // bundle.
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        platform::Image::clearNamedCache();
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
    void TearDown() override { platform::Image::clearNamedCache(); }

    static Color profileColor(const char* key) {
        auto color = UQ_SkinCollector::colorCollector(key)->uq_color();
        // A key without a colour gives the clear colour instead of ending the test, so a missing
        // key shows up in the comparisons of the callers.
        return color.value_or(Color::clearColor());
    }
};

} // namespace

TEST_F(ShippedSkins, StartInTheDayStyleAndSwitchToNight) {
    auto engine = UQ_SkinSupport::sharedSupport();
    EXPECT_EQ(engine->skinStyle(), "DAY");
    EXPECT_FALSE(engine->statusBarStyleIsLightContent());
    engine->uq_setSkinStyle("NIGHT");
    EXPECT_EQ(engine->skinStyle(), "NIGHT");
    EXPECT_TRUE(engine->statusBarStyleIsLightContent());
}

TEST_F(ShippedSkins, EveryProfileKeyResolvesInBothStyles) {
    auto engine = UQ_SkinSupport::sharedSupport();
    for (const char* style : {"DAY", "NIGHT"}) {
        engine->uq_setSkinStyle(style);
        ASSERT_EQ(engine->skinStyle(), style);
        auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
        for (const char* key : skincatalogue::kProfileColorKeys)
            EXPECT_TRUE(handle->findColorWithKey(key)) << style << " " << key;
        for (double scale : {2.0, 3.0}) {
            platform::ScreenProfile screen;
            screen.scale = scale;
            // The screen has to be set before the lookup, because the image's scale is expected to
            // follow it.
            platform::Device::setScreen(screen);
            for (const char* key : skincatalogue::kProfileImageKeys) {
                auto image = handle->findImageWithKey(key);
                // Stops here on a missing image, since the next check dereferences it.
                ASSERT_TRUE(image) << style << " " << key;
                EXPECT_EQ(image->scale(), scale) << style << " " << key;
            }
        }
    }
}

TEST_F(ShippedSkins, EveryNumberedTableKeyResolvesForBothTypes) {
    for (int64_t type : {0, 1}) {
        NUV_Skin::setSkinType(type);
        for (const char* key : skincatalogue::kTableColorKeys) EXPECT_TRUE(NUV_Skin::color(key)) << type << " " << key;
        for (const char* key : skincatalogue::kTableColorTextKeys) {
            auto text = NUV_Skin::getColorString(key).value_or("");
            // Seven characters is the form "#RRGGBB", such as "#FF0000"; text that parses as a
            // colour but has another length fails.
            EXPECT_TRUE(UQ_SkinUtilities::uq_skinColorFromHexString(text) && text.size() == 7) << type << " " << key;
        }
        for (const char* key : skincatalogue::kTableFontNameKeys) {
            auto name = NUV_Skin::FontName(key);
            ASSERT_TRUE(name) << type << " " << key;
            EXPECT_TRUE(platform::Font::named(*name, 12)) << type << " " << key << " " << *name;
        }
        for (const char* key : skincatalogue::kTableFontSizeKeys) EXPECT_GT(NUV_Skin::FontSize(key), 0) << key;

        const Color background = NUV_Skin::color("General_View_BG_Color").value_or(Color());
        // Compares two truths, so it checks both directions: type 0 must be brighter than 0.8 and
        // type 1 must not be.
        EXPECT_EQ(luminance(background) > 0.8, type == 0);
        const Color up = NUV_Skin::color("HangQing_Color_ZDZUp").value_or(Color());
        const Color down = NUV_Skin::color("HangQing_Color_ZDZDown").value_or(Color());
        // Red has to be more than double green: 0.9 against 0.3 passes, 0.9 against 0.5 does not.
        EXPECT_GT(up.red, 2 * up.green) << type;
        EXPECT_GT(down.green, 2 * down.red) << type;
    }
}

TEST_F(ShippedSkins, DayIsLightNightIsDarkRisesAreRedAndFallsGreen) {
    auto engine = UQ_SkinSupport::sharedSupport();
    for (const char* style : {"DAY", "NIGHT"}) {
        engine->uq_setSkinStyle(style);
        const bool day = std::string(style) == "DAY";
        const Color background = profileColor("HangQing_BackColor_ListTable");
        const Color text = profileColor("HangQing_FontColor_ListTableListName");
        EXPECT_EQ(luminance(background) > 0.8, day) << style;
        // Together with the line above this leaves no middle ground: a luminance of 0.5 is neither
        // above 0.8 nor below 0.2 and fails in both styles.
        EXPECT_EQ(luminance(background) < 0.2, !day) << style;
        // The absolute difference serves dark text on a light ground and light text on a dark one
        // alike.
        EXPECT_GT(std::abs(luminance(text) - luminance(background)), 0.6) << style;

        const Color up = profileColor("HangQing_Color_ZDZUp");
        const Color down = profileColor("HangQing_Color_ZDZDown");
        EXPECT_GT(up.red, 2 * up.green) << style;
        EXPECT_GT(down.green, 2 * down.red) << style;
    }
}

// The quote lists' change box: its white bold title on the rise and fall fills, and the same colours as the prices'
// text on the lists' ground, read in both styles (3:1, large bold text). Both skin tables carry them.
TEST_F(ShippedSkins, RiseAndFallColoursReadAsTheBoxFillAndAsTextOnTheList) {
    auto engine = UQ_SkinSupport::sharedSupport();
    for (const char* style : {"DAY", "NIGHT"}) {
        engine->uq_setSkinStyle(style);
        // The tables are chosen by number and the profile by style name, so both have to be
        // switched for the comparison at the end of the loop to be between matching skins.
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        const Color title = profileColor("HangQing_ZX_Zf_title_Color");
        const Color ground = profileColor("HangQing_BackColor_ListTable");
        for (const char* key : {"HangQing_Color_ZDZUp", "HangQing_Color_ZDZDown"}) {
            const Color fill = profileColor(key);
            EXPECT_GE(testsupport::contrastRatio(title, fill), 3.0) << style << " " << key;
            EXPECT_GE(testsupport::contrastRatio(fill, ground), 3.0) << style << " " << key;
            // The tolerance of 0.002 is about half of one 8-bit step (1/255 is about 0.0039),
            // enough for rounding only.
            EXPECT_TRUE(testsupport::near(NUV_Skin::color(key).value_or(Color()), fill, 0.002)) << style << " " << key;
        }
    }
    // The type is static and outlasts the test, and the fixture does not reset it.
    NUV_Skin::setSkinType(0);
}
