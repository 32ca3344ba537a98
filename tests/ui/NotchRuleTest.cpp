#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

TEST(NotchRule, TheAppsNotchedScreenIs375By812EitherWayRoundWhileThePlatformsBarsKnowBothNotchScreens) {
    struct Case {
        ScreenProfile profile;
        bool hasNotch;
        bool is375x812;
    };
    const Case cases[] = {
        {ScreenProfiles::iPhoneX(), true, true},
        {ScreenProfiles::landscape(ScreenProfiles::iPhoneX()), true, true},
        {ScreenProfiles::iPhoneXR(), true, false},
        {ScreenProfiles::landscape(ScreenProfiles::iPhoneXR()), true, false},
        {ScreenProfiles::iPhone8(), false, false},
        {ScreenProfiles::iPhonePlus(), false, false},
        {ScreenProfile{375, 667, 3}, false, false},
    };
    for (const auto& c : cases) {
        Screen::main().setProfile(c.profile);
        SCOPED_TRACE(std::to_string(c.profile.width) + "x" + std::to_string(c.profile.height));
        EXPECT_EQ(Screen::main().hasNotch(), c.hasNotch);
        EXPECT_EQ(Screen::main().is375x812(), c.is375x812);
    }
}
