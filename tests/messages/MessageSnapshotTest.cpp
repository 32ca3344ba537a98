// What a person sees of the message centre and the detail, day and night, as PNGs for a look by eye, decided by
// sampled pixels: the selected tab, a red dot, the empty view's text and the detail's body colour.
#include "MessageCentreFixture.h"

#include "messages/NUV_MessageNumManager.h"
#include "messages/centre/UQ_MeMessageDetailViewController.h"
#include "messages/centre/UQ_MeMessageEmptyView.h"
#include "messages/centre/UQ_MeMessageGGController.h"
#include "messages/centre/UQ_MeMessageHDController.h"
#include "messages/centre/UQ_MeMessageXGController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextView.h"
#include "skin/UQ_SkinCollector.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace messagetest;
using testsupport::hex;
using testsupport::near;
namespace ui = platform::ui;

namespace {

class MessageSnapshotTest : public MessageCentreFixture {
protected:
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, 2);
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    platform::Point centreOf(const ui::View& view) const {
        const auto r = view.convertRectToView(view.bounds(), window.get());
        return {r.midX(), r.midY()};
    }
};

TEST_F(MessageSnapshotTest, EachTabFilledWithADotAndAnEmptyList) {
    signIn("13800000000");
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneX()}) {
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        for (const std::string skin : {"DAY", "NIGHT"}) {
            switchSkin(skin);
            for (int64_t type : {3, 2, 8}) NUV_MessageNumManager::getInstance().saveNum(0, type);
            auto centre = openCentre();
            for (int64_t tab = 0; tab < 3; ++tab) {
                const std::string variant =
                    std::to_string(int(profile.height)) + "-" + skin + "-" + std::to_string(tab);
                SCOPED_TRACE(variant);
                centre->segmentView_->setSegmentControlSelectIndex(tab);
                auto image = shoot(variant);
                ASSERT_TRUE(image);
                const auto selected = centreOf(*centre->segmentView_->buttons()[size_t(tab)]);
                EXPECT_TRUE(near(testsupport::at(*image, selected.x - 30, selected.y),
                                 *UQ_SkinCollector::currentColor("HangQing_SegBackColor_Sel"), 0.03));
                if (tab == 0) {
                    // The last tab's dot, not yet selected.
                    const auto dot = centreOf(*centre->hdRoundView());
                    EXPECT_TRUE(near(testsupport::at(*image, dot.x, dot.y), hex(0xF64851), 0.05));
                }
            }
            // The activity list cleared: its empty view.
            centre->hdDetailController->setDataArray({});
            centre->hdDetailController->listTableview()->reloadData();
            centre->hdDetailController->listTableview()->setHidden(true);
            centre->hdDetailController->emptyView()->setHidden(false);
            auto image = shoot(std::to_string(int(profile.height)) + "-" + skin + "-empty");
            ASSERT_TRUE(image);
            const auto text = centre->hdDetailController->emptyView()->titleLa();
            const auto r = text->convertRectToView(text->bounds(), window.get());
            EXPECT_GT(testsupport::count(*image, r, *UQ_SkinCollector::currentColor("News_empty_content_color"), 0.1),
                      0);
            navigation->popToRootViewControllerAnimated(false);
        }
    }
}

TEST_F(MessageSnapshotTest, TheAnnouncementDetail) {
    for (const std::string skin : {"DAY", "NIGHT"}) {
        switchSkin(skin);
        auto centre = openCentre(1);
        centre->ggDetailController->tableViewDidSelectRowAtIndexPath(*centre->ggDetailController->listTableview(),
                                                                     platform::IndexPath::forRow(0, 0));
        auto detail = std::dynamic_pointer_cast<UQ_MeMessageDetailViewController>(navigation->topViewController());
        ASSERT_TRUE(detail);
        auto image = shoot("detail-" + skin);
        ASSERT_TRUE(image);
        const auto body = detail->contentTex()->convertRectToView(detail->contentTex()->bounds(), window.get());
        EXPECT_GT(testsupport::count(*image, body, *NUV_Skin::color("Me_MessageDetail_contentColor"), 0.1), 20);
        navigation->popToRootViewControllerAnimated(false);
    }
}

} // namespace
