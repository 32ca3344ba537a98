#include "SkinCatalogue.h"

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinSupport.h"

#include <gtest/gtest.h>

using platform::Color;

namespace {

double luminance(const Color& c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }

// The app's own resources, as the app starts with them.
class ShippedSkins : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        UQ_SkinSupport::resetSharedSupport();
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
    void TearDown() override { UQ_SkinSupport::resetSharedSupport(); }

    static Color profileColor(const char* key) {
        auto color = UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeColor)->uq_color();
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
        const std::string folder = *handle->currentSkinSource->imageBasePath;
        for (const char* key : skincatalogue::kProfileImageKeys) {
            auto name = handle->imageObjectForKey(key);
            ASSERT_TRUE(name.string()) << style << " " << key;
            for (const char* scale : {"@2x", "@3x"})
                EXPECT_TRUE(platform::files::exists(folder + "/" + *name.string() + scale + ".png"))
                    << style << " " << key << scale;
        }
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
        EXPECT_EQ(luminance(background) < 0.2, !day) << style;
        EXPECT_GT(std::abs(luminance(text) - luminance(background)), 0.6) << style;

        const Color up = profileColor("HangQing_Color_ZDZUp");
        const Color down = profileColor("HangQing_Color_ZDZDown");
        EXPECT_GT(up.red, 2 * up.green) << style;
        EXPECT_GT(down.green, 2 * down.red) << style;
    }
}
