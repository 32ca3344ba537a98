#pragma once

// Start-up and station screens on a 375 x 667 screen with the shipped resources and skin, beside the development
// station, and the test's own trade entry (TradeEntry, an NUV_TradeEntrace) in place of the web container's.

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"
#include "skin/UQ_SkinSupport.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_TradeEntrace.h"

#include <memory>

template <class TradeEntry>
class StartupScreenFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        platform::Device::setScreen({375, 667, 2});
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        trade = TradeEntry::create();
        platform::LaunchScope::set<NUV_TradeEntrace>(trade);
    }

    std::shared_ptr<TradeEntry> trade;
};
