#include "widgets/NUV_ProgressBar.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// The bar's drawing of its bounds, as recorded operations.
std::vector<std::string> drawing(NUV_ProgressBar& bar) {
    platform::RecordingContext context;
    platform::ScopedCurrentContext current(context);
    bar.drawRect(bar.bounds());
    return context.lines();
}

std::vector<std::string> only(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
}

// The stripes are filled in white at a fifth: one fill each.
size_t stripeCount(const std::vector<std::string>& lines) {
    return std::count_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.rfind("fillPath", 0) == 0 && l.find(Color::whiteColor().withAlpha(0.2).description()) != l.npos;
    });
}

std::shared_ptr<NUV_ProgressBar> bar(double width, double height = 20) {
    return NUV_ProgressBar::create(Rect{0, 0, width, height});
}

class ProgressBarTest : public testing::Test {
protected:
    platform::TestClock clock;
};

} // namespace

TEST_F(ProgressBarTest, StartsClearAnimatedAndShowingItsText) {
    auto b = bar(335);
    EXPECT_EQ(b->backgroundColor(), Color::clearColor());
    EXPECT_TRUE(b->bAnimate());
    EXPECT_TRUE(b->bShowText);
    // The timer starts only through the setter.
    EXPECT_FALSE(b->timer());
    EXPECT_EQ(b->progressColor(), Color::rgba(0.07, 0.56, 1.0));
    EXPECT_EQ(b->borderRadius(), 10);
    EXPECT_EQ(b->stripeWidth(), 50);
    b->type = 1;
    b->setStripeWidth(30);
    EXPECT_EQ(b->stripeWidth(), 15);
}

TEST_F(ProgressBarTest, ProgressZeroDrawsOnlyTheTrack) {
    auto b = bar(335);
    const auto lines = drawing(*b);
    EXPECT_TRUE(hasLine(lines, "addRoundedRect {{0, 0}, {335, 20}} 10"));
    EXPECT_TRUE(hasLine(only(lines, "fillPath"), Color::rgba(0.51, 0.51, 0.51).description()));
    EXPECT_TRUE(hasLine(lines, "setShadow {335.6, 1.1} 5"));
    EXPECT_TRUE(only(lines, "strokePath").empty());
    EXPECT_TRUE(only(lines, "drawText").empty());
    EXPECT_EQ(stripeCount(lines), 0u);
}

TEST_F(ProgressBarTest, SmallProgressGrowsTheFillHalfAPointEachSideWithStripes) {
    auto b = bar(335);
    b->setProgress(0.02);
    const auto lines = drawing(*b);
    // 335 x 0.02 = 6.7, grown by 0.5 on each side; half a point in from top and bottom.
    EXPECT_TRUE(hasLine(lines, "addRoundedRect {{-0.5, 0.5}, {7.7, 19}} 10"));
    EXPECT_EQ(stripeCount(lines), 1u);
    EXPECT_TRUE(hasLine(lines, "drawText \"2%\""));
    // Above 3 % the fill is inset instead.
    b->setProgress(0.5);
    EXPECT_TRUE(hasLine(drawing(*b), "addRoundedRect {{0.5, 0.5}, {166.5, 19}} 10"));
}

TEST_F(ProgressBarTest, FullBarDrawsNoPatternAndAHundredPercent) {
    for (int type : {0, 1}) {
        auto b = bar(335);
        b->type = type;
        b->setProgress(1.0);
        const auto lines = drawing(*b);
        EXPECT_EQ(stripeCount(lines), 0u);
        EXPECT_TRUE(only(lines, "drawImage").empty());
        EXPECT_TRUE(hasLine(lines, "drawText \"100%\""));
    }
}

TEST_F(ProgressBarTest, PercentageNeedsMoreThanFortyPointsAndGivesWayToTheText) {
    struct Case {
        double width;
        std::optional<std::string> text;
        const char* drawn; // nullptr: no text
    };
    for (const Case& c : {Case{40, std::nullopt, nullptr}, Case{41, std::nullopt, "\"40%\""},
                          Case{200, std::string("下载中"), "\"下载中\""}}) {
        auto b = bar(c.width);
        b->progressText = c.text;
        b->setProgress(0.4);
        const auto texts = only(drawing(*b), "drawText");
        SCOPED_TRACE(c.width);
        if (!c.drawn) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find(c.drawn), std::string::npos) << texts[0];
        }
    }
}

TEST_F(ProgressBarTest, BandsAreFifteenApartAndMoveAPointAStep) {
    auto b = bar(335);
    b->type = 1;
    b->boardColor = Color::whiteColor();
    b->setProgress(0.5);
    const auto images = only(drawing(*b), "drawImage");
    // From offset 0 across the 166.5-point fill.
    ASSERT_EQ(images.size(), 12u);
    EXPECT_TRUE(hasLine({images[0]}, "15x19@1 in {{0, 0}, {15, 19}}"));
    EXPECT_TRUE(hasLine({images[1]}, "in {{15, 0}, {15, 19}}"));
    b->incrementOffset();
    EXPECT_EQ(b->offset, -15);
    b->incrementOffset();
    const auto moved = only(drawing(*b), "drawImage");
    EXPECT_TRUE(hasLine({moved[0]}, "in {{-14, 0}, {15, 19}}"));
    EXPECT_TRUE(hasLine({moved[1]}, "in {{1, 0}, {15, 19}}"));
    // The band image is made once and remade after a new fill colour.
    auto band = b->gradientProgress();
    drawing(*b);
    EXPECT_EQ(b->gradientProgress(), band);
    b->setProgressColor(Color::greenColor());
    EXPECT_FALSE(b->gradientProgress());
}

TEST_F(ProgressBarTest, BottomInformationTakesTheLowerHalf) {
    auto b = bar(335, 38);
    b->bShowBottomInfo = true;
    b->bottomInfoText = "正在更新交易模块";
    b->textColor = Color::blackColor();
    b->setProgress(0.4);
    const auto lines = drawing(*b);
    EXPECT_EQ(b->progressRect, Rect(0, 0, 335, 19));
    EXPECT_EQ(b->bottomInfoRect, Rect(0, 19, 335, 19));
    EXPECT_EQ(b->borderRadius(), 19);
    EXPECT_TRUE(hasLine(lines, "addRoundedRect {{0, 0}, {335, 19}} 19"));
    const auto texts = only(lines, "drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("正在更新交易模块"), std::string::npos);
    EXPECT_NE(texts[1].find("\"40%\""), std::string::npos);
    // Without the text the whole bar is the track again (the rects stay as last drawn).
    auto plain = bar(335, 38);
    plain->bShowBottomInfo = true;
    EXPECT_TRUE(hasLine(drawing(*plain), "addRoundedRect {{0, 0}, {335, 38}} 19"));
}

TEST_F(ProgressBarTest, StripeOffsetStepsEveryFiftiethOfASecondAndWraps) {
    auto b = bar(335);
    b->setBAnimate(true);
    EXPECT_EQ(b->offset, 0);
    clock.advance(0.02);
    EXPECT_EQ(b->offset, -50);
    clock.advance(0.02);
    EXPECT_EQ(b->offset, -49);
    clock.advance(0.02 * 49);
    EXPECT_NEAR(b->offset, 0, 1e-9);
    clock.advance(0.02);
    EXPECT_EQ(b->offset, -50);
    b->setBAnimate(false);
    EXPECT_FALSE(b->bAnimate());
    clock.advance(1);
    EXPECT_EQ(b->offset, -50);
}

TEST_F(ProgressBarTest, OneTimerRestartedByASecondStartAndStoppedOffScreen) {
    auto& loop = platform::RunLoop::main();
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    const size_t before = loop.scheduledTimerCount();
    auto b = bar(335);
    window->addSubview(b);
    b->setBAnimate(true);
    auto first = b->timer();
    b->setBAnimate(true);
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(loop.scheduledTimerCount(), before + 1);
    clock.advance(0.02);
    EXPECT_EQ(b->offset, -50);

    b->removeFromSuperview();
    EXPECT_FALSE(b->timer());
    EXPECT_EQ(loop.scheduledTimerCount(), before);
    clock.advance(1);
    EXPECT_EQ(b->offset, -50);
    // Shown again, it carries on with one timer.
    window->addSubview(b);
    EXPECT_EQ(loop.scheduledTimerCount(), before + 1);
    clock.advance(0.02);
    EXPECT_EQ(b->offset, -49);

    window->setHidden(true);
}

TEST_F(ProgressBarTest, ABarThatGoesAwayTakesItsTimerWithIt) {
    auto& loop = platform::RunLoop::main();
    const size_t before = loop.scheduledTimerCount();
    auto b = bar(335);
    b->setBAnimate(true);
    EXPECT_EQ(loop.scheduledTimerCount(), before + 1);
    b.reset();
    EXPECT_EQ(loop.scheduledTimerCount(), before);
    clock.advance(1);
}
