#include "f10/F10Fixture.h"

#include "f10/NUV_FSNewsCapitalViewController.h"
#include "f10/NUV_FSNewsCommonViewController.h"
#include "f10/NUV_FSNewsF10SubViewController.h"
#include "f10/NUV_FSNewsF10ViewController.h"
#include "f10/NUV_FSNewsMainViewController.h"
#include "f10/NUV_FSNewsMoreListViewController.h"
#include "f10/NUV_FSNewsViewHeightDelegate.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

namespace f10test {
namespace {

using namespace platform;
namespace ui = platform::ui;
using Block = NUV_FSNewsMainViewController;
using Capital = NUV_FSNewsCapitalViewController;

// A page under a stock's chart: the block at the top of a scroll view, the page ending with the block.
class Page : public ui::ViewController, public NUV_FSNewsViewHeightDelegate {
    APP_OBJECT(Page, ui::ViewController)

public:
    void newsViewController(NUV_FSNewsMainViewController& controller, int64_t contentHeight) override {
        auto frame = controller.view()->frame();
        frame.size.height = double(contentHeight);
        controller.view()->setFrame(frame);
    }

protected:
    Page() = default;
};

class F10SnapshotTest : public F10Fixture {
protected:
    void TearDown() override {
        style("DAY");
        F10Fixture::TearDown();
    }
    static void style(const std::string& name) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(name);
        NUV_Skin::setSkinType(name == "DAY" ? 0 : 1);
    }
    static Color skin(const std::string& key) { return *UQ_SkinCollector::currentColor(key); }
    std::shared_ptr<Block> embed(const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
        auto page = Page::create();
        show(page);
        auto block = Block::create();
        block->setDelegate(page);
        block->setStockInfo(info);
        page->addChildViewController(block);
        block->view()->setAutoresizingMask(ui::AutoresizingNone);
        block->view()->setFrame({0, 0, page->view()->bounds().size.width, 400});
        page->view()->addSubview(block->view());
        block->didMoveToParentViewController(page.get());
        clock().advance(Block::kFirstSelectionDelay);
        return block;
    }
    std::shared_ptr<Image> shot(const std::string& variant) {
        RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, 2);
        if (image) written = testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    static bool near(const Image& image, double x, double y, const Color& wanted) {
        return testsupport::near(testsupport::at(image, x, y), wanted, 0.03);
    }
    std::string written;
};

// The block of an ordinary stock on each tab and a Hong Kong stock's, in both skins: the selected tab in its own
// background, the "more" footer's text in its colour, the capital-flow page under the tab bar.
TEST_F(F10SnapshotTest, TheBlockOnEachTabInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const std::string skinName : {"DAY", "NIGHT"}) {
        style(skinName);
        auto block = embed(stockWithItems(7));
        ASSERT_TRUE(waitOnClock([&] { return block->currentContentHeight1 > 0; }));
        const struct {
            int64_t index;
            const char* name;
            const double* height;
        } tabs[] = {{0, "news", &block->currentContentHeight1},
                    {2, "notices", &block->currentContentHeight2},
                    {3, "reports", &block->currentContentHeight3}};
        for (const auto& tab : tabs) {
            const int64_t index = tab.index;
            const std::string variant = std::string(tab.name) + "-" + skinName;
            SCOPED_TRACE(variant);
            block->segmentView()->setSegmentControlSelectIndex(index);
            ASSERT_TRUE(waitOnClock([&] { return *tab.height > 0; }));
            auto image = shot(variant);
            ASSERT_TRUE(image);
            SCOPED_TRACE(written);
            const double top = 64, item = 375.0 / 5;
            EXPECT_TRUE(near(*image, index * item + 6, top + 4, skin("FSKLine_Color_AreaSegmentBg_Sel")));
            EXPECT_TRUE(near(*image, ((index + 1) % 5) * item + 6, top + 4, skin("FSKLine_Color_AreaSegmentBg_Nor")));
            // Five rows of 60 and the footer's text under them.
            const Rect footer{0, top + 38 + 300, 375, 40};
            EXPECT_GT(testsupport::count(*image, footer, skin("FSKLine_FontColor_ZiDuanTitle"), 0.05), 20);
        }

        // The capital-flow page draws inside the content area, under the whole tab bar.
        const std::string variant = "capital-flow-" + skinName;
        SCOPED_TRACE(variant);
        block->segmentView()->setSegmentControlSelectIndex(1);
        auto& web = *block->capitalVC()->webView();
        ASSERT_TRUE(waitOnClock([&] {
            // Measured again once the page has drawn the flow: taller than the least height.
            return block->currentContentHeight > Capital::kMinimumHeight &&
                   web.stringByEvaluatingJavaScriptFromString("document.getElementById('ssbk').textContent") != "";
        }));
        ASSERT_TRUE(ui::drive::waitForDrawn(web));
        auto image = shot(variant);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written);
        const double top = 64, item = 375.0 / 5;
        for (int64_t index = 0; index < 5; ++index)
            EXPECT_TRUE(near(*image, index * item + 6, top + 4,
                             skin(index == 1 ? "FSKLine_Color_AreaSegmentBg_Sel" : "FSKLine_Color_AreaSegmentBg_Nor")))
                << index;
        // The inflows in the page's red, below the bar and none on it.
        const Color inflow = Color::rgba(0xe5 / 255.0, 0x32 / 255.0, 0x2d / 255.0);
        EXPECT_GT(testsupport::count(*image, {0, top + 38, 375, 667 - top - 38}, inflow, 0.05), 20);
        EXPECT_EQ(testsupport::count(*image, {0, 0, 375, top + 38}, inflow, 0.05), 0);
        window->setHidden(true);
    }
    for (const std::string skinName : {"DAY", "NIGHT"}) {
        style(skinName);
        auto block = embed(stockInfo("00700", "5", "1", "港股样本"));
        ASSERT_TRUE(waitOnClock([&] { return block->currentContentHeight1 > 0; }));
        auto image = shot("hong-kong-" + skinName);
        ASSERT_TRUE(image);
        EXPECT_EQ(block->segmentView()->getSegmentControlButtonCount(), 2);
        EXPECT_TRUE(near(*image, 6, 64 + 4, skin("FSKLine_Color_AreaSegmentBg_Sel")));
        window->setHidden(true);
    }
}

// The full list, the F10 page and a second-level page, in both skins.
TEST_F(F10SnapshotTest, TheListAndThePagesInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    auto info = stockWithItems(7);
    for (const std::string skinName : {"DAY", "NIGHT"}) {
        style(skinName);
        auto more = NUV_FSNewsMoreListViewController::create();
        more->setUpFSListDifferectUIWithFunctionType("S1", info);
        show(more);
        ASSERT_TRUE(waitOnClock([&] { return more->newsListModelArray.size() == 7; }));
        ASSERT_TRUE(shot("full-list-" + skinName));

        auto f10 = NUV_FSNewsF10ViewController::create();
        f10->stockInfo = info;
        navigation->pushViewController(f10, false);
        RunLoop::main().runOnce();
        auto& web = *f10->webView();
        ASSERT_TRUE(waitOnClock([&] {
            return web.stringByEvaluatingJavaScriptFromString("document.getElementById('gbqk').textContent")
                       .find("万股") != std::string::npos;
        }));
        ASSERT_TRUE(ui::drive::waitForDrawn(web));
        auto page = shot("f10-" + skinName);
        ASSERT_TRUE(page);
        // The page's background follows the theme it was sent.
        const Color background = testsupport::at(*page, 370, 600);
        EXPECT_EQ(background.red < 0.3, skinName == "NIGHT") << written;

        web.stringByEvaluatingJavaScriptFromString("f10.open('f10/detail/fhsp.html')");
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return navigation->topViewController() != f10; },
                                             testsupport::kRealTimeWait));
        auto sub = std::dynamic_pointer_cast<NUV_FSNewsF10SubViewController>(navigation->topViewController());
        ASSERT_TRUE(sub);
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] {
                return sub->webView()->stringByEvaluatingJavaScriptFromString(
                           "document.getElementById('fhsp').getElementsByTagName('tr').length") == "4";
            },
            testsupport::kRealTimeWait));
        ASSERT_TRUE(ui::drive::waitForDrawn(*sub->webView()));
        ASSERT_TRUE(shot("f10-dividends-" + skinName));

        window->setHidden(true);
    }
}

} // namespace
} // namespace f10test
