/*
 * Checks the guide laid over the stock detail screen: which pair of pictures it picks for a screen
 * size, and how touches take its two stacked pages away until the last touch closes it. The second
 * test presents the guide from a host that is also its delegate, then taps twice and watches the
 * page array, the view tree and the host's counter. Pictures are loaded by name, so the main
 * bundle path is set first in both tests.
 */
#include "stock_detail/NUV_StockDetailOperateGuideViewController.h"
#include "stock_detail/NUV_StockDetailOperateGuideViewControllerDelegate.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <string>
#include <vector>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

// Presents the guide and is its delegate at once, counting the calls so that one too early or one
// too many shows up.
class Host : public ui::ViewController, public NUV_StockDetailOperateGuideViewControllerDelegate {
    APP_OBJECT(Host, ui::ViewController)

public:
    void StockDetailOperateGuideViewDismiss() override { ++dismissals; }
    int dismissals = 0;

protected:
    // Not public, as objects of this class are made through Host::create().
    Host() = default;
};

} // namespace

TEST(StockDetailOperateGuide, PicksThePagePairByScreenSizeAndShowsEachPage) {
    Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    struct Case {
        ScreenProfile screen;
        std::vector<std::string> names;
    };
    // The 480-point screen gets the _960 pair. The taller ones share the _1136 pair, even the one
    // with scale 3.
    const Case cases[] = {
        {{320, 480, 2}, {"stockDetailOpeGuide_Img1_960.png", "stockDetailOpeGuide_Img2_960.png"}},
        {{320, 568, 2}, {"stockDetailOpeGuide_Img1_1136.png", "stockDetailOpeGuide_Img2_1136.png"}},
        {{375, 667, 2}, {"stockDetailOpeGuide_Img1_1136.png", "stockDetailOpeGuide_Img2_1136.png"}},
        {{414, 736, 3}, {"stockDetailOpeGuide_Img1_1136.png", "stockDetailOpeGuide_Img2_1136.png"}},
    };
    for (const auto& c : cases) {
        // Puts both sizes into one number for the failure message: 320 by 480 becomes 320480.
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        ui::ScopedScreenProfile screen(c.screen);
        EXPECT_EQ(NUV_StockDetailOperateGuideViewController::guideImageNames(), c.names);
        for (const auto& name : c.names) {
            auto image = Image::named(name);
            ASSERT_TRUE(image) << name;
            // Drawn for a 640-pixel-wide screen, at twice the points.
            EXPECT_EQ(image->pixelWidth(), 640);
            // The expected height is read from the file name. At scale 2, 960 pixels cover 480
            // points and 1136 cover 568.
            EXPECT_EQ(image->pixelHeight(), name.find("_960") != std::string::npos ? 960 : 1136);
        }
    }
}

TEST(StockDetailOperateGuide, EachTouchUncoversAPageAndTheLastClosesTheScreenAndTellsItsDelegate) {
    Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    // Time stands still unless the test moves it, so the state right after a tap can be checked
    // before the dismissal has run its course.
    TestClock clock;
    ui::ScopedScreenProfile screen({320, 480, 2});
    auto host = Host::create();
    auto window = ui::Window::create();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    RunLoop::main().runOnce();

    // The guide is made from its class name. The result is null if the name is not registered or
    // stands for another class, and the assertion stops the test then.
    auto guide = std::dynamic_pointer_cast<NUV_StockDetailOperateGuideViewController>(
        ClassRegistry::create("NUV_StockDetailOperateGuideViewController"));
    ASSERT_TRUE(guide);
    guide->operateGuideDelegate = std::static_pointer_cast<NUV_StockDetailOperateGuideViewControllerDelegate>(host);
    host->presentViewController(guide, false);
    RunLoop::main().runOnce();
    ASSERT_EQ(host->presentedViewController(), guide);
    // The background is clear, so what lies behind the guide can be seen wherever no page covers
    // it.
    EXPECT_EQ(guide->view()->backgroundColor(), std::optional<Color>(Color::clearColor()));

    ASSERT_EQ(guide->imgViewArray().size(), 2u);
    // Held here because the guide drops a page from its array when it is touched away, and the
    // second page is still looked at after that.
    const auto first = guide->imgViewArray()[0], second = guide->imgViewArray()[1];
    EXPECT_EQ(first->image(), Image::named("stockDetailOpeGuide_Img1_960.png"));
    EXPECT_EQ(second->image(), Image::named("stockDetailOpeGuide_Img2_960.png"));
    EXPECT_EQ(first->frame(), (Rect{0, 0, 320, 480}));
    // The second page lies on top.
    ASSERT_EQ(guide->view()->subviews().back(), second);

    // Takes away the page on top, which is the last one in the array. The guide stays up and the
    // delegate hears nothing yet.
    ASSERT_TRUE(drive::tap(*guide->view()));
    EXPECT_EQ(guide->imgViewArray().size(), 1u);
    EXPECT_EQ(second->superview(), nullptr);
    EXPECT_EQ(host->dismissals, 0);
    EXPECT_EQ(host->presentedViewController(), guide);

    ASSERT_TRUE(drive::tap(*guide->view()));
    // The delegate is told during the tap itself, before the clock moves. The presented controller
    // is checked after the clock has moved on and the run loop has worked.
    EXPECT_EQ(host->dismissals, 1);
    clock.advance(1);
    RunLoop::main().runOnce();
    EXPECT_EQ(host->presentedViewController(), nullptr);
    window->setHidden(true);
}
