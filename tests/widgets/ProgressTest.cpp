#include "widgets/NUV_ActivityIndicatorView.h"
#include "widgets/NUV_ProgressHUD.h"
#include "widgets/NUV_ProgressView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <memory>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace {

class ProgressTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        window = ui::Window::create();
        window->makeKeyAndVisible();
        host = ui::View::create(Rect(0, 64, 375, 554));
        window->addSubview(host);
    }
    void TearDown() override { window->setHidden(true); }

    std::vector<std::shared_ptr<ui::ProgressOverlay>> overlays() { return NUV_ProgressView::allHUDsForView(host); }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> host;
};

} // namespace

TEST_F(ProgressTest, SpinnerOverlayCoversTheViewOnTop) {
    auto below = ui::View::create(Rect(0, 0, 10, 10));
    host->addSubview(below);
    NUV_ProgressView::showProgressDialog(std::string("加载中"), host);
    ASSERT_EQ(overlays().size(), 1u);
    auto overlay = overlays()[0];
    EXPECT_EQ(host->subviews().back(), overlay);
    EXPECT_EQ(overlay->frame(), host->bounds());
    EXPECT_EQ(overlay->mode(), ui::ProgressOverlayMode::Indeterminate);
    EXPECT_EQ(overlay->labelText(), "加载中");
    EXPECT_TRUE(overlay->spinner()->isAnimating());
    EXPECT_TRUE(overlay->removeFromSuperViewOnHide());
    // It stays until hidden.
    clock.advance(60);
    EXPECT_EQ(overlays().size(), 1u);
}

TEST_F(ProgressTest, HidingTakesTheTopmostOverlayFirst) {
    NUV_ProgressView::showProgressDialog(std::nullopt, host);
    NUV_ProgressView::showProgressDialog(std::string("later"), host);
    auto earlier = overlays()[0], later = overlays()[1];
    EXPECT_EQ(NUV_ProgressView::hudInView(host), later);
    NUV_ProgressView::hideProgressDialogInView(host);
    clock.advance(ui::ProgressOverlay::kFadeDuration);
    EXPECT_EQ(overlays(), std::vector<std::shared_ptr<ui::ProgressOverlay>>{earlier});
    EXPECT_FALSE(later->superview());

    // A second hide while the first still fades takes the next one, not the same one again.
    NUV_ProgressView::showProgressDialog(std::string("again"), host);
    NUV_ProgressView::hideProgressDialogInView(host);
    NUV_ProgressView::hideProgressDialogInView(host);
    clock.advance(ui::ProgressOverlay::kFadeDuration);
    EXPECT_TRUE(overlays().empty());
    // Nothing left: nothing happens.
    NUV_ProgressView::hideProgressDialogInView(host);
    NUV_ProgressView::hideAllProgressDialogInView(nullptr);
    EXPECT_EQ(NUV_ProgressView::hudInView(nullptr), nullptr);
}

TEST_F(ProgressTest, HideAllRemovesEveryOverlayOfTheViewButNotDeeperOnes) {
    auto inner = ui::View::create(Rect(0, 0, 100, 100));
    host->addSubview(inner);
    NUV_ProgressView::showProgressDialog(std::string("deep"), inner);
    NUV_ProgressView::showProgressDialog(std::string("a"), host);
    NUV_ProgressView::showTextDialog("b", host, 10);
    auto plain = ui::ProgressOverlay::create(host->bounds()); // one that would stay when hidden
    host->addSubview(plain);
    ASSERT_EQ(overlays().size(), 3u);
    NUV_ProgressView::hideAllProgressDialogInView(host);
    clock.advance(ui::ProgressOverlay::kFadeDuration);
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(NUV_ProgressView::allHUDsForView(inner).size(), 1u);
}

TEST_F(ProgressTest, TextOverlayHidesAfterItsSeconds) {
    NUV_ProgressView::showTextDialog("已复制", host, 2);
    auto overlay = overlays().at(0);
    EXPECT_EQ(overlay->mode(), ui::ProgressOverlayMode::Text);
    EXPECT_TRUE(overlay->spinner()->hidden());
    EXPECT_EQ(overlay->labelText(), "已复制");
    EXPECT_FALSE(overlay->dimmingColor());
    clock.advance(1.99);
    EXPECT_FALSE(overlay->isHiding());
    clock.advance(0.01);
    EXPECT_TRUE(overlay->isHiding());
    EXPECT_EQ(overlay->superview(), host);
    clock.advance(ui::ProgressOverlay::kFadeDuration);
    EXPECT_FALSE(overlay->superview());
}

TEST_F(ProgressTest, TextOverlayOfNoSecondsHidesOnTheNextTurn) {
    NUV_ProgressView::showTextDialog("x", host, 0);
    auto overlay = overlays().at(0);
    EXPECT_FALSE(overlay->isHiding());
    clock.advance(0);
    EXPECT_TRUE(overlay->isHiding());
    clock.advance(ui::ProgressOverlay::kFadeDuration);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(ProgressTest, BottomTextOverlayDimsAndSitsOnTheBottomEdge) {
    NUV_ProgressView::showtextDialogAtButtom("已加入自选", host, 3);
    auto overlay = overlays().at(0);
    EXPECT_EQ(overlay->mode(), ui::ProgressOverlayMode::Text);
    EXPECT_EQ(overlay->dimmingColor(), Color::white(0, 0.1));
    EXPECT_EQ(overlay->offset(), Point(0, 1000000));
    overlay->layoutIfNeeded();
    const Rect box = overlay->box()->frame();
    EXPECT_EQ(box.maxY(), 554 - ui::ProgressOverlay::kMargin);
    EXPECT_EQ(box.midX(), 187.5);
    // A centred overlay's box sits in the middle.
    NUV_ProgressView::showTextDialog("中间", host, 3);
    auto centred = overlays().at(1);
    centred->layoutIfNeeded();
    EXPECT_NEAR(centred->box()->frame().midY(), 277, 0.5);

    clock.advance(2.99);
    EXPECT_FALSE(overlay->isHiding());
    clock.advance(0.01 + ui::ProgressOverlay::kFadeDuration);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(ProgressTest, HudBoxIsSixtySquareOrHundredByEightyWithText) {
    auto hud = NUV_ProgressHUD::create(host, Color::blackColor(), 0.2f, 0, "");
    host->addSubview(hud);
    EXPECT_EQ(hud->frame(), host->bounds());
    EXPECT_EQ(hud->progressView()->frame(), Rect(157.5, 247, 60, 60));
    EXPECT_EQ(hud->backView()->frame(), Rect(0, 0, 60, 60));
    EXPECT_EQ(hud->backView()->backgroundColor(), Color::blackColor());
    EXPECT_FLOAT_EQ(float(hud->backView()->alpha()), 0.2f);
    EXPECT_EQ(hud->backView()->layer()->cornerRadius(), 8);
    EXPECT_EQ(hud->activityView()->frame(), Rect(0, 0, 60, 60));
    EXPECT_FALSE(hud->isAnimating());

    hud->startAnimatingWithString("加载中", Color::blackColor(), 0.5f, 0);
    EXPECT_EQ(hud->progressView()->frame(), Rect(137.5, 237, 100, 80));
    EXPECT_EQ(hud->backView()->frame(), Rect(0, 0, 100, 80));
    EXPECT_EQ(hud->activityView()->frame(), Rect(20, 0, 60, 60));
    // The text line runs from y 55 to 75, under a spinner area from 0 to 60.
    EXPECT_EQ(hud->displayLabel()->frame(), Rect(0, 55, 100, 20));
    EXPECT_EQ(hud->displayLabel()->text(), "加载中");
    EXPECT_EQ(hud->displayLabel()->textColor(), Color::whiteColor());
    EXPECT_EQ(hud->displayLabel()->textAlignment(), platform::TextAlignment::Center);
    EXPECT_TRUE(hud->displayLabel()->adjustsFontSizeToFitWidth());
    EXPECT_TRUE(hud->isAnimating());
    EXPECT_EQ(hud->activityView()->activityView()->center(), Point(30, 30));

    // What the base screens do while a request runs, and after.
    hud->startAnimatingWithString("", Color::clearColor(), 0, 2);
    EXPECT_EQ(hud->progressView()->frame().size, platform::Size(60, 60));
    EXPECT_EQ(hud->activityView()->activityView()->activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle::Gray);
    hud->stopAnimating();
    EXPECT_FALSE(hud->isAnimating());
    EXPECT_EQ(hud->backView()->backgroundColor(), Color::clearColor());
}

TEST_F(ProgressTest, SpinnerStyles) {
    struct Case {
        int32_t style;
        bool system, images;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, false}, Case{3, false, true},
                          Case{7, false, false}, Case{-1, false, false}}) {
        auto spinner = NUV_ActivityIndicatorView::create(c.style);
        spinner->setFrame({0, 0, 60, 60});
        EXPECT_EQ(bool(spinner->activityView()), c.system) << c.style;
        EXPECT_EQ(bool(spinner->imageView()), c.images) << c.style;
        if (c.system) {
            EXPECT_EQ(spinner->activityView()->activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle(c.style));
        }
        // Only the image animation runs before it is started.
        EXPECT_EQ(spinner->isAnimating(), c.images) << c.style;
        spinner->startAnimating();
        EXPECT_EQ(spinner->isAnimating(), c.system || c.images) << c.style;
        spinner->stopAnimating();
        EXPECT_FALSE(spinner->isAnimating()) << c.style;
    }
}

TEST_F(ProgressTest, ImageAnimationRunsTwelveFramesSizedByTheFirst) {
    auto spinner = NUV_ActivityIndicatorView::create(3);
    auto first = platform::Image::named("nuv_Loading_01.png");
    ASSERT_TRUE(first);
    auto images = spinner->imageView();
    EXPECT_EQ(images->animationImages().size(), 12u);
    EXPECT_EQ(images->bounds().size, platform::Size(first->pixelWidth() - 5, first->pixelHeight() - 5));
    EXPECT_EQ(images->animationDuration(), 1.0);
    EXPECT_EQ(images->animationRepeatCount(), 0);
    EXPECT_TRUE(images->isAnimating());
    // A second a cycle: the sixth frame shows half a second in.
    clock.advance(0.5);
    EXPECT_EQ(images->displayedImage(), images->animationImages()[6]);
    spinner->setFrame({0, 0, 60, 60});
    spinner->startAnimating();
    EXPECT_EQ(images->center(), Point(30, 30));
}

TEST_F(ProgressTest, SwitchingASystemSpinnerToImagesAddsTheAnimationBesideIt) {
    auto spinner = NUV_ActivityIndicatorView::create(0);
    auto system = spinner->activityView();
    spinner->setActivityStyle(1);
    EXPECT_EQ(system->activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle::White);
    spinner->setActivityStyle(3);
    ASSERT_TRUE(spinner->imageView());
    EXPECT_EQ(spinner->subviews().size(), 2u);
    EXPECT_EQ(spinner->activityView(), system);
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->imageView()->isAnimating());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->imageView()->isAnimating());
    EXPECT_FALSE(system->isAnimating());
    // An image spinner has no system one to restyle; other styles change nothing.
    auto images = NUV_ActivityIndicatorView::create(3);
    images->setActivityStyle(0);
    EXPECT_FALSE(images->activityView());
    images->setActivityStyle(9);
    EXPECT_EQ(images->subviews().size(), 1u);
}
