/*
 * Checks how NUV_Skin answers from numbered tables, where the current skin type picks the file
 * Skin_0, Skin_1 and so on. The fixture writes two such tables before each test, and the tests
 * then change the type, the screen size or the files and look the keys up again. Type and screen
 * are process-wide settings, so they must be set before the lookup that depends on them.
 */
#include "SkinTestBundle.h"

#include "platform/core/Device.h"
#include "skin/NUV_Skin.h"

using platform::Color;
using platform::Value;
using skintest::SkinTestBundle;

class NumberedSkin : public SkinTestBundle {
protected:
    void SetUp() override {
        SkinTestBundle::SetUp();
        // Sizes are stored both as text ("13.5") and as a number (16), since FontSize has to read
        // either.
        writePlist("Skin_0.plist", Value::dictionary({{"Text", "#112233"},
                                                      {"Size", "13.5"},
                                                      {"NumberSize", 16},
                                                      {"Font", "PingFangSC-Regular"},
                                                      {"Bad", "#GGGGGG"}}));
        writePlist("Skin_1.plist", Value::dictionary({{"Text", "#333333"}, {"Size", "15"}}));
    }
    static void setScreen(double width, double height) {
        platform::ScreenProfile screen;
        screen.width = width;
        screen.height = height;
        platform::Device::setScreen(screen);
    }
};

TEST_F(NumberedSkin, LooksUpTheTableOfTheCurrentType) {
    EXPECT_EQ(NUV_Skin::skinType(), 0);
    EXPECT_EQ(NUV_Skin::color("Text"), Color::rgba(0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0, 1));
    EXPECT_EQ(NUV_Skin::color("Bad"), Color::rgba(0, 0, 0, 1)); // unreadable text: opaque black
    EXPECT_FALSE(NUV_Skin::color("Missing"));
    EXPECT_EQ(NUV_Skin::FontName("Font"), "PingFangSC-Regular");
    EXPECT_FALSE(NUV_Skin::FontName("Missing"));
    EXPECT_EQ(NUV_Skin::getColorString("Text"), "#112233");

    NUV_Skin::setSkinType(1);
    EXPECT_EQ(NUV_Skin::color("Text"), Color::rgba(0x33 / 255.0, 0x33 / 255.0, 0x33 / 255.0, 1));
    EXPECT_FALSE(NUV_Skin::FontName("Font"));
}

// In portrait the size grows with width / 375, never below 1, and the fraction is cut: 414 / 375 *
// 16 = 17.664 gives 17, and 320 still gives 13 from 13.5. In landscape the shorter side is used
// and nothing is cut.
TEST_F(NumberedSkin, FontSizesScaleWithTheScreen) {
    struct Case {
        double width, height;
        const char* key;
        double size;
    };
    const Case cases[] = {
        {320, 568, "Size", 13},       {375, 667, "Size", 13},   {414, 736, "Size", 14}, // 14.904 cut
        {568, 320, "Size", 13.5},     {812, 375, "Size", 13.5}, {736, 414, "Size", 414 / 375.0 * 13.5},
        {414, 896, "NumberSize", 17}, {320, 568, "Missing", 0}, {736, 414, "Missing", 0},
    };
    for (const auto& c : cases) {
        setScreen(c.width, c.height);
        EXPECT_DOUBLE_EQ(NUV_Skin::FontSize(c.key), c.size) << c.width << "x" << c.height << " " << c.key;
    }
}

TEST_F(NumberedSkin, TablesAreLoadedOnceAndMissingOnesLookedForAgain) {
    EXPECT_TRUE(NUV_Skin::color("Text"));
    ASSERT_TRUE(platform::files::removeItem(pathOf("Skin_0.plist")).ok());
    NUV_Skin::setSkinType(1);
    EXPECT_TRUE(NUV_Skin::color("Text"));
    NUV_Skin::setSkinType(0);
    EXPECT_TRUE(NUV_Skin::color("Text")); // the table read first is kept
    // Unlike color, this does not answer from the kept table, so the deleted file shows.
    EXPECT_FALSE(NUV_Skin::getSkinDic());

    NUV_Skin::setSkinType(2);
    EXPECT_FALSE(NUV_Skin::skinDic());
    EXPECT_EQ(NUV_Skin::FontSize("Size"), 0);
    writePlist("Skin_2.plist", Value::dictionary({{"Text", "#FFFFFF"}}));
    // No type change is needed in between: a failed load is not remembered.
    EXPECT_EQ(NUV_Skin::color("Text"), Color::rgba(1, 1, 1, 1));
}
