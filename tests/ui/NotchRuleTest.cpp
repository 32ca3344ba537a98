/*
 * Checks that the main screen with a given profile, and a bare size passed to the static overload,
 * give the same answer about a notch. Covers portrait and landscape sizes as well as screens
 * without one.
 */
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

TEST(NotchRule, BothNotchScreensEitherWayRoundAreNotched) {
    struct Case {
        ScreenProfile profile;
        bool hasNotch;
    };
    const Case cases[] = {
        {ScreenProfiles::iPhoneX(), true},   {ScreenProfiles::landscape(ScreenProfiles::iPhoneX()), true},
        {ScreenProfiles::iPhoneXR(), true},  {ScreenProfiles::landscape(ScreenProfiles::iPhoneXR()), true},
        {ScreenProfiles::iPhone8(), false},  {ScreenProfiles::iPhonePlus(), false},
        {ScreenProfile{375, 667, 3}, false},
    };
    for (const auto& c : cases) {
        Screen::main().setProfile(c.profile);
        // Puts the size into a failure message, since the rows of the table carry no label of
        // their own.
        SCOPED_TRACE(std::to_string(c.profile.width) + "x" + std::to_string(c.profile.height));
        EXPECT_EQ(Screen::main().hasNotch(), c.hasNotch);
        EXPECT_EQ(Screen::hasNotch(Size{c.profile.width, c.profile.height}), c.hasNotch);
    }
}
