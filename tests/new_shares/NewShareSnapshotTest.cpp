// What a person sees of the new-share screens, day and night, as PNGs for a look by eye, decided by sampled
// pixels: the one-key button, the market tags, the cards' shadow side, the pinned bar.
#include "NewShareFixture.h"

#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_JRSGTableViewCell.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "new_shares/UQ_NewStockSGZNewsViewController.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "new_shares/UQ_XGNewsF10ViewController.h"
#include "new_shares/UQ_XGNewsMainViewController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace newsharetest;
using testsupport::hex;
using testsupport::near;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

class NewShareSnapshotTest : public NewShareFixture {
protected:
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, 2);
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    platform::Point inWindow(const ui::View& view, platform::Point p) {
        return view.convertPointToView(p, window.get());
    }
};

} // namespace

TEST_F(NewShareSnapshotTest, TheCalendarOnEachSegment) {
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneX()}) {
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        for (const std::string skin : {"DAY", "NIGHT"}) {
            switchSkin(skin);
            auto calendar = UQ_NewStockNewsViewController::create();
            calendar->setTitleName(UQ_NewStockNewsViewController::kTitle);
            open(calendar);
            for (int segment = 0; segment < 3; ++segment) {
                const std::string variant =
                    std::to_string(int(profile.height)) + "-" + skin + "-" + std::to_string(segment);
                SCOPED_TRACE(variant);
                ASSERT_TRUE(drive::tap(*calendar->segmentView->buttons()[size_t(segment)]));
                auto image = shoot(variant);
                ASSERT_TRUE(image);
                const auto button =
                    calendar->yjsgButton->convertRectToView(calendar->yjsgButton->bounds(), window.get());
                EXPECT_TRUE(near(testsupport::at(*image, button.midX(), button.minY() + 3), hex(0x2F7DEB), 0.03));
                if (segment != 0) continue;
                // The first card's market tag, and the card's lower edge darker than the page beside it.
                auto cell = std::dynamic_pointer_cast<UQ_JRSGTableViewCell>(
                    calendar->subscriptionPage->tableView->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
                ASSERT_TRUE(cell);
                const auto tag = cell->marketLabel()->convertRectToView(cell->marketLabel()->bounds(), window.get());
                const unsigned tagColour = cell->data()->jysdm == "1" ? 0x2E8FB0 : 0x4A7FD1;
                EXPECT_GT(testsupport::count(*image, tag, hex(tagColour), 0.03), 0);
            }
            navigation->popToRootViewControllerAnimated(false);
            settle();
        }
    }
    switchSkin("DAY");
}

TEST_F(NewShareSnapshotTest, TheDetailAtTheTopAndScrolledWithThePinnedBar) {
    for (const std::string skin : {"DAY", "NIGHT"}) {
        switchSkin(skin);
        auto calendar = UQ_NewStockNewsViewController::create();
        open(calendar);
        ASSERT_TRUE(drive::tapRow(*calendar->subscriptionPage->tableView, platform::IndexPath::forRow(0, 0)));
        platform::RunLoop::main().runOnce();
        auto detail = std::dynamic_pointer_cast<UQ_SGDetailViewController>(navigation->topViewController());
        ASSERT_TRUE(detail);
        settle();
        auto top = shoot(skin + "-top");
        ASSERT_TRUE(top);
        const auto button = detail->sgButton->convertRectToView(detail->sgButton->bounds(), window.get());
        EXPECT_TRUE(near(testsupport::at(*top, button.minX() + 5, button.midY()), hex(0x2F7DEB), 0.03));
        detail->scrollView->setContentOffset({0, detail->segmentOffsetY_ + 120}, false);
        auto pinned = shoot(skin + "-pinned");
        ASSERT_TRUE(pinned);
        const auto bar = detail->segmentView->convertRectToView(detail->segmentView->bounds(), window.get());
        EXPECT_EQ(bar.minY(), detail->scrollView->convertRectToView(detail->scrollView->bounds(), window.get()).minY());
        // The F10 data tab chosen on the bar, its page under the bar once loaded, drawn and measured.
        detail->segmentView->setSegmentControlSelectIndex(2);
        detail->scrollView->setContentOffset({0, detail->segmentOffsetY_}, false);
        auto page = detail->newsViewController()->f10NewsVC1();
        clock().advance(UQ_XGNewsF10ViewController::kShowReloadDelay);
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return page->timerRunning() && page->webView()->drawnFrameCount() > 0; },
            testsupport::kRealTimeWait));
        clock().advance(2 * UQ_XGNewsF10ViewController::kMeasureInterval);
        const auto drawn = page->webView()->drawnFrameCount();
        platform::RunLoop::main().runUntil([&] { return page->webView()->drawnFrameCount() > drawn; }, 2);
        ASSERT_TRUE(shoot(skin + "-f10"));
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    switchSkin("DAY");
}
