#include "widgets/DesignScale.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using ui::ScreenProfiles::landscape;

// Design lengths follow the short side, so a phone on its side keeps its portrait scale; the landscape chart designs
// alone grow with the screen's own width.
TEST(DesignScale, ScalesByTheShortSideAndTheChartsByTheScreenWidth) {
    struct Case {
        const char* what;
        platform::ScreenProfile profile;
        double scaled, ratioScaled, widthFactor, screenScaled;
    };
    const Case cases[] = {
        {"320 x 568", ui::ScreenProfiles::iPhone5(), 25, 21, 1, 25},
        {"375 x 667", ui::ScreenProfiles::iPhone8(), 25, 25, 1, 25},
        {"414 x 736", ui::ScreenProfiles::iPhonePlus(), 27, 27, 1.104, 27},
        {"568 x 320", landscape(ui::ScreenProfiles::iPhone5()), 25, 21, 1, 37},
        {"667 x 375", landscape(ui::ScreenProfiles::iPhone8()), 25, 25, 1, 44},
        {"896 x 414", landscape(ui::ScreenProfiles::iPhoneXR()), 27, 27, 1.104, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScopedScreenProfile screen(c.profile);
        EXPECT_EQ(design_scale::scaled(25), c.scaled);
        EXPECT_EQ(design_scale::ratioScaled(25), c.ratioScaled);
        EXPECT_DOUBLE_EQ(design_scale::widthFactor(), c.widthFactor);
        EXPECT_EQ(design_scale::screenScaled(25), c.screenScaled);
        EXPECT_EQ(design_scale::screenWidth(), c.profile.width);
    }
}

// A width the caller gives: the length below 375 points (or the value given for narrow screens), else the whole
// part of the width's share, whatever the screen.
TEST(DesignScale, AGivenWidthScalesFrom375Up) {
    struct Case {
        double width, length, below, scaled;
    };
    const Case cases[] = {
        {320, 98, 98, 98},
        {374.9, 98, 118, 118},
        {375, 98, 118, 98},
        {414, 98, 98, 108},
        {414, 112.01, 112, 123},
        {428, 256, 256, 292},
        {414, 119.2468619246862, 119, 131},
        {375, 51.5, 51, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.length);
        EXPECT_EQ(design_scale::scaledFor(c.width, c.length, c.below), c.scaled);
    }
    EXPECT_EQ(design_scale::scaledFor(320, 98), 98);
    EXPECT_EQ(design_scale::scaledFor(414, 98), 108);
}
