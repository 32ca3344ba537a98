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
