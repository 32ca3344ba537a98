#include "MarketTestPages.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/Input.h"
#include "quotes/NUV_HangQingViewController.h"
#include "quotes/NUV_MarketViewController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace quotestest;
using platform::Color;
using platform::Rect;
using testsupport::count;
using testsupport::near;
namespace ui = platform::ui;

namespace {

class QuotesTabSnapshotTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        startStations({testsupport::serving({202}, "行情")});
        // The shipped pages these tests do not use stay out of the container: under their names, a non-page.
        for (const char* name : kShippedPagesOutOfTheTests) classes.add(name, [] { return NotAPage::create(); });
        classes.add("NUV_MarketHSViewController", [] { return HSPage::create(); });
        classes.add("NUV_MarketDPZSViewController", [] { return IndicesPage::create(); });
        classes.add("NUV_MarketBKViewController", [] { return SectorsPage::create(); });
        classes.add("NUV_MarketOtherViewController", [] { return OtherPage::create(); });
    }
    static Color skin(const char* key) { return *UQ_SkinCollector::currentColor(key); }
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), window.get()); }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    testsupport::ScopedClasses classes;
};

} // namespace

TEST_F(QuotesTabSnapshotTest, BothSegmentsAndTheContainerDayAndNight) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        auto root = NUV_HangQingViewController::create();
        show<NUV_BaseNavigationController>(root);
        auto bar = root->segmentBar();

        // The watch-list segment: the bar in the quotes colour with the two-item segment in its title.
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-watchlist"));
        EXPECT_TRUE(near(testsupport::at(*shot, 20, 40), skin("NavigationBar_Color_HQBackground")));
        const Rect selected = inWindow(*bar->buttons()[0]), other = inWindow(*bar->buttons()[1]);
        EXPECT_GT(count(*shot, selected, skin("NavTitleSeg_Color_SelBack"), 0.05), 200);
        EXPECT_GT(count(*shot, other, skin("NavTitleSeg_Color_NorBack"), 0.05), 200);
        EXPECT_GT(count(*shot, selected, skin("NavTitleSeg_Color_SelText"), 0.2), 10);
        EXPECT_GT(count(*shot, other, skin("NavTitleSeg_Color_NorText"), 0.2), 10);

        // The market segment: the page titles over the first page, its caption in the page area.
        ASSERT_TRUE(ui::drive::tap(*bar->buttons()[1]));
        platform::RunLoop::main().runOnce();
        auto market = root->marketViewController();
        ASSERT_EQ(market->allFunViewControllerArray().size(), 4u);
        shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-market"));
        EXPECT_GT(count(*shot, selected, skin("NavTitleSeg_Color_NorBack"), 0.05), 200);
        EXPECT_GT(count(*shot, other, skin("NavTitleSeg_Color_SelBack"), 0.05), 200);
        auto titles = market->segmentView();
        EXPECT_GT(count(*shot, inWindow(*titles->buttons()[0]), skin("HangQing_FontColor_SegmentSel"), 0.2), 10);
        EXPECT_GT(count(*shot, inWindow(*titles->buttons()[1]), skin("HangQing_FontColor_SegmentNor"), 0.2), 10);
        const Rect pageArea = inWindow(*market->scrollView());
        EXPECT_TRUE(near(testsupport::at(*shot, 20, pageArea.minY() + 200), skin("HangQing_BackColor_ListTable")));
        EXPECT_GT(count(*shot, {0, pageArea.minY() + 40, 375, 40}, Color::rgba(0.2, 0.4, 0.8), 0.1), 20);
        window->setHidden(true);
    }
}
