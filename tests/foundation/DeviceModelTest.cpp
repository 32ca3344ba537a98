/*
 * Sets machine identifiers one by one and checks the name that platform() then returns.
 */
#include "foundation/NSString+VO_FormatterTimeString.h"
#include "platform/core/Device.h"

#include <gtest/gtest.h>

TEST(DeviceModelTest, MachineIdentifiersGiveMarketingNames) {
    struct Case {
        const char* machine;
        const char* name;
    } cases[] = {
        {"iPhone7,2", "iPhone 6"},           {"iPhone5,3", "iPhone 5c"},   {"iPhone3,3", "iPhone 4"},
        {"iPad6,8", "iPad Pro (12.9 inch)"}, {"iPod7,1", "iPod Touch 6G"}, {"x86_64", "iPhone Simulator"},
        {"i386", "iPhone Simulator"},        {"iPhone10,3", "iPhone10,3"},
    };
    // "iPhone10,3" has no name of its own and comes back unchanged, while both simulator
    // architectures share one name.
    for (const auto& c : cases) {
        platform::Device::setMachine(c.machine);
        EXPECT_EQ(VO_FormatterTimeString::platform(), c.name) << c.machine;
    }
}
