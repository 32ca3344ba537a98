#include "widgets/NUV_NetRelaodPlaceHolderView.h"
#include "widgets/NUV_NoNetToastView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

class NoNetworkViewsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
};

} // namespace

TEST_F(NoNetworkViewsTest, BarSpansTheScreenWithItsTextAndArrow) {
    auto bar = NUV_NoNetToastView::create(nullptr);
    EXPECT_EQ(bar->frame(), Rect(0, 0, 375, 40));
    EXPECT_EQ(bar->textLabel()->frame(), Rect(10, 0, 325, 40));
    EXPECT_EQ(bar->textLabel()->text(), "无法连接到网络，请检查网络设置");
    EXPECT_EQ(bar->arrowView()->frame(), Rect(345, 12, 15, 20));
    // The arrow is the bundle's SVG icon, rendered.
    ASSERT_TRUE(bar->arrowView()->image());
    EXPECT_EQ(bar->arrowView()->image()->size(), platform::Size(15, 20));
}

TEST_F(NoNetworkViewsTest, BarTapRunsTheBlockAndATapWithoutABlockDoesNothing) {
    int runs = 0;
    auto bar = NUV_NoNetToastView::create([&] { ++runs; });
    window->addSubview(bar);
    ASSERT_TRUE(drive::tap(*bar->textLabel()));
    ASSERT_TRUE(drive::tap(*bar->arrowView()));
    EXPECT_EQ(runs, 2);

    bar->setTBlock(nullptr);
    ASSERT_TRUE(drive::tap(*bar));
    EXPECT_EQ(runs, 2);
}

TEST_F(NoNetworkViewsTest, PlaceholderCentresItsGroup) {
    struct Case {
        Rect frame;
        double top;
    };
    // 667 high: the group starts at 261; 100 high (less than the group's 145): above the placeholder's top edge.
    for (const Case& c : {Case{{0, 0, 375, 667}, 261}, Case{{0, 0, 375, 100}, -22.5}}) {
        auto placeholder = NUV_NetRelaodPlaceHolderView::create(c.frame, nullptr);
        placeholder->layoutIfNeeded();
        EXPECT_EQ(placeholder->nowifiImgView()->frame(), Rect(132.5, c.top, 110, 80));
        EXPECT_EQ(placeholder->lb()->frame(), Rect(37.5, c.top + 80, 300, 35));
        EXPECT_EQ(placeholder->bt()->frame(), Rect(37.5, c.top + 118, 300, 20));
        EXPECT_FALSE(placeholder->clipsToBounds());
    }
}

TEST_F(NoNetworkViewsTest, PlaceholderLooksAndTexts) {
    auto placeholder = NUV_NetRelaodPlaceHolderView::create(Rect{0, 0, 375, 667}, nullptr);
    EXPECT_EQ(placeholder->backgroundColor(), platform::Color::whiteColor());
    ASSERT_TRUE(placeholder->nowifiImgView()->image());
    EXPECT_EQ(placeholder->nowifiImgView()->contentMode(), ui::ContentMode::ScaleAspectFit);
    EXPECT_EQ(placeholder->lb()->text(), "网络不给力");
    EXPECT_TRUE(placeholder->lb()->font().isBold());
    EXPECT_EQ(placeholder->lb()->textColor(), platform::Color::grayColor());
    EXPECT_EQ(placeholder->bt()->titleForState(ui::ControlStateNormal), "点击屏幕重新加载");
    EXPECT_EQ(placeholder->bt()->titleColorForState(ui::ControlStateNormal), platform::Color::darkGrayColor());
    EXPECT_EQ(placeholder->bt()->titleEdgeInsets(), (platform::EdgeInsets{-15, 0, 0, 0}));
    // The three views are its own subviews, made once.
    EXPECT_EQ(placeholder->subviews().size(), 3u);
}

TEST_F(NoNetworkViewsTest, ATapAnywhereOnThePlaceholderReloadsOnce) {
    int reloads = 0;
    auto placeholder = NUV_NetRelaodPlaceHolderView::create(Rect{0, 0, 375, 667}, [&] { ++reloads; });
    placeholder->showInView(*window);
    window->layoutIfNeeded();
    // The hint line, the picture, the title and an empty corner all reach the placeholder.
    for (const ui::View* view : {static_cast<const ui::View*>(placeholder->bt().get()),
                                 static_cast<const ui::View*>(placeholder->nowifiImgView().get()),
                                 static_cast<const ui::View*>(placeholder->lb().get())}) {
        const int before = reloads;
        ASSERT_TRUE(drive::tap(*view));
        EXPECT_EQ(reloads, before + 1);
    }
    drive::tapAt(window, {20, 600});
    EXPECT_EQ(reloads, 4);

    placeholder->dismiss();
    EXPECT_FALSE(placeholder->superview());
    // Shown again later, it still reloads.
    placeholder->showInView(*window);
    ASSERT_TRUE(drive::tap(*placeholder));
    EXPECT_EQ(reloads, 5);

    placeholder->setReloadButtonClickBlock(nullptr);
    ASSERT_TRUE(drive::tap(*placeholder));
    EXPECT_EQ(reloads, 5);
}
