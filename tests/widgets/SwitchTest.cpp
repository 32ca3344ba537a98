#include "widgets/NUV_FontSwitch.h"
#include "widgets/NUV_FontSwitchDelegate.h"
#include "widgets/NUV_Switch.h"
#include "widgets/NUV_Switch_Push.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Finger.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

Color rgb(int r, int g, int b) { return Color::rgba(r / 255.0, g / 255.0, b / 255.0); }

class SwitchTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    // A 51 x 28 switch at (100, 100) that counts its value-changed events.
    template <class T = NUV_Switch>
    std::shared_ptr<T> place() {
        auto sw = T::create(Rect{100, 100, 51, 28});
        sw->addAction([this](ui::Control&, const ui::Event*) { ++changes; }, ui::ControlEventValueChanged);
        window->addSubview(sw);
        return sw;
    }
    // One finger on the thumb's centre, moved through the x offsets, lifted with the last move (so the last move
    // gives the release velocity).
    void drag(const NUV_Switch& sw, std::initializer_list<double> offsets) {
        const Point start = sw.thumbView()->convertPointToView({13.5, 13.5}, window.get());
        double t = drive::Finger::now();
        drive::Finger finger(window, start, t);
        for (double dx : offsets) finger.moveTo({start.x + dx, start.y}, t += 0.05);
        finger.lift(t);
        drive::Finger::used(t);
    }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    int changes = 0;
};

struct ConfirmRecorder : NUV_FontSwitchDelegate {
    bool responds = true;
    std::vector<bool> calls;
    bool respondsToFontSwitchStatusChange() const override { return responds; }
    void NUV_FontSwitchStatusChange(bool bOn) override { calls.push_back(bOn); }
};

} // namespace

TEST_F(SwitchTest, ThumbIsOneLessThanTheHeightAndSitsOneAndAHalfPointsFromEitherEnd) {
    auto sw = place();
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(sw->thumbView()->frame().size, (platform::Size{27, 27}));
    EXPECT_EQ(sw->thumbView()->center(), (Point{15, 14}));
    EXPECT_EQ(sw->onBackgroundView()->frame(), (Rect{0, 0, 51, 28}));
    // The off track lies over the on track, the thumb over both.
    ASSERT_EQ(sw->subviews().size(), 3u);
    EXPECT_EQ(sw->subviews()[0], sw->onBackgroundView());
    EXPECT_EQ(sw->subviews()[1], sw->offBackgroundView());
    EXPECT_EQ(sw->subviews()[2], sw->thumbView());
    EXPECT_EQ(sw->onBackgroundView()->alpha(), 0);
    EXPECT_EQ(sw->onBackgroundView()->backgroundColor(), rgb(19, 121, 208));
    EXPECT_EQ(sw->onBackgroundView()->layer()->cornerRadius(), 14);
    EXPECT_EQ(sw->thumbView()->layer()->cornerRadius(), 12.5);
    EXPECT_TRUE(sw->shadow());
    EXPECT_EQ(sw->thumbView()->layer()->shadowRadius(), 0.5);
    EXPECT_EQ(sw->thumbView()->layer()->shadowOpacity(), 0.3);

    sw->setOn(true);
    EXPECT_EQ(sw->thumbView()->center(), (Point{36, 14}));
    EXPECT_EQ(sw->onBackgroundView()->alpha(), 1);
    EXPECT_EQ(sw->offBackgroundView()->transform(), platform::AffineTransform::scale(0, 0));
    // Moving from code sends nothing.
    clock.advance(1);
    EXPECT_EQ(changes, 0);
}

TEST_F(SwitchTest, TapSlidesTheThumbAndTakesTheStateOnlyWhenTheSlideCompletes) {
    auto sw = place();
    ASSERT_TRUE(drive::tap(*sw));
    const double now = ui::Animation::currentMediaTime();
    // The thumb is on its way: its end position is set, the slide runs 0.3 s, the off track follows 0.075 s later.
    EXPECT_EQ(sw->thumbView()->center(), (Point{36, 14}));
    auto slide = sw->thumbView()->layer()->animationForKey("position");
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->duration, 0.3);
    auto shrink = sw->offBackgroundView()->layer()->animationForKey("transform");
    ASSERT_TRUE(shrink);
    EXPECT_EQ(shrink->duration, 0.3);
    EXPECT_NEAR(shrink->beginTime - now, 0.075, 1e-6);
    EXPECT_FALSE(sw->isOn());

    clock.advance(0.29);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(changes, 0);
    clock.advance(0.02);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(changes, 1);

    // And back off.
    ASSERT_TRUE(drive::tap(*sw));
    EXPECT_EQ(sw->thumbView()->center(), (Point{15, 14}));
    clock.advance(0.31);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(changes, 2);
}

TEST_F(SwitchTest, ATapDuringTheSlideGoesByTheStoredStateAndEachSlideReports) {
    auto sw = place();
    ASSERT_TRUE(drive::tap(*sw));
    clock.advance(0.1);
    // Still off until the slide completes, so the second tap slides on again.
    ASSERT_TRUE(drive::tap(*sw));
    EXPECT_FALSE(sw->isOn());
    clock.advance(0.5);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(changes, 2);
}

TEST_F(SwitchTest, DragReleaseDecidesByVelocity) {
    struct Case {
        const char* name;
        bool startOn;
        std::initializer_list<double> offsets;
        bool endsOn;
        int reports;
    };
    const Case cases[] = {
        {"a little to the right", false, {12}, true, 1},
        {"right, then back left: snaps off although already off", false, {14, 11}, false, 1},
        {"left from on", true, {-12}, false, 1},
        {"exactly to the on end", false, {21}, true, 1},
        // Each move beyond the end starts a slide of its own, and each reports when it completes.
        {"past the on end", false, {10, 30, 60}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes = 0;
        auto sw = place();
        sw->setOn(c.startOn);
        drag(*sw, c.offsets);
        clock.advance(0.31);
        EXPECT_EQ(sw->isOn(), c.endsOn);
        // A release reports once its slide completes, a snap back to the same state included.
        EXPECT_EQ(changes, c.reports);
        EXPECT_EQ(sw->thumbView()->center().x, c.endsOn ? 36 : 15);
        sw->removeFromSuperview();
    }
}

TEST_F(SwitchTest, ColoursBordersShapesAndShadow) {
    auto sw = place();
    sw->setOnTintColor(Color::greenColor());
    sw->setTintColor(Color::redColor());
    sw->setThumbTintColor(Color::blueColor());
    EXPECT_EQ(sw->onBackgroundView()->backgroundColor(), Color::greenColor());
    EXPECT_EQ(sw->offBackgroundView()->backgroundColor(), Color::redColor());
    EXPECT_EQ(sw->thumbView()->backgroundColor(), Color::blueColor());
    // The switch's own tint is the off track's colour; the view's inherited tint is left alone.
    EXPECT_EQ(sw->tintColor(), Color::redColor());

    sw->setOnTintBorderColor(Color::grayColor());
    EXPECT_EQ(sw->onBackgroundView()->layer()->borderWidth(), 1.75);
    EXPECT_EQ(sw->onBackgroundView()->layer()->borderColor(), Color::grayColor());
    sw->setOnTintBorderColor(std::nullopt);
    EXPECT_EQ(sw->onBackgroundView()->layer()->borderWidth(), 0);
    sw->setTintBorderColor(Color::grayColor());
    EXPECT_EQ(sw->offBackgroundView()->layer()->borderWidth(), 1.75);

    struct Shape {
        int shape;
        double track, thumb;
    };
    for (const Shape& s : {Shape{1, 4, 4}, Shape{2, 0, 0}, Shape{0, 14, 12.5}}) {
        sw->setShape(s.shape);
        EXPECT_EQ(sw->onBackgroundView()->layer()->cornerRadius(), s.track);
        EXPECT_EQ(sw->offBackgroundView()->layer()->cornerRadius(), s.track);
        EXPECT_EQ(sw->thumbView()->layer()->cornerRadius(), s.thumb);
    }
    sw->setShape(1);
    sw->setShape(5);
    EXPECT_EQ(sw->shape(), 5);
    EXPECT_EQ(sw->onBackgroundView()->layer()->cornerRadius(), 4);
    EXPECT_EQ(sw->thumbView()->layer()->cornerRadius(), 4);

    sw->setShadow(false);
    EXPECT_EQ(sw->thumbView()->layer()->shadowOpacity(), 0);
    EXPECT_EQ(sw->thumbView()->layer()->shadowRadius(), 0);
    EXPECT_EQ(sw->thumbView()->layer()->shadowOffset(), (platform::Size{0, 1}));
}

TEST_F(SwitchTest, PushSwitchShowsTheStateInTextAndColour) {
    const Color blue = rgb(0, 112, 204), grey = rgb(117, 117, 117);
    auto sw = place<NUV_Switch_Push>();
    ASSERT_TRUE(sw->thumbLabel());
    EXPECT_EQ(sw->thumbLabel()->superview(), sw->thumbView());
    EXPECT_EQ(sw->thumbLabel()->frame(), (Rect{-2, -2, 32, 32}));
    EXPECT_EQ(sw->thumbLabel()->font().pointSize(), 13);
    EXPECT_TRUE(sw->thumbLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(sw->thumbLabel()->text(), "OFF");
    EXPECT_EQ(sw->thumbLabel()->textColor(), grey);
    EXPECT_EQ(sw->onBackgroundView()->backgroundColor(), grey);
    EXPECT_EQ(sw->offBackgroundView()->backgroundColor(), grey);

    ASSERT_TRUE(drive::tap(*sw));
    EXPECT_EQ(sw->thumbLabel()->text(), "OFF");
    clock.advance(0.31);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sw->thumbLabel()->text(), "ON");
    EXPECT_EQ(sw->thumbLabel()->textColor(), blue);
    EXPECT_EQ(sw->onBackgroundView()->backgroundColor(), blue);
    EXPECT_EQ(sw->offBackgroundView()->backgroundColor(), blue);

    // A new off colour paints the text at once although the switch is on; the next change repaints by state.
    sw->setThumbText_OffColor(Color::redColor());
    EXPECT_EQ(sw->thumbLabel()->textColor(), Color::redColor());
    sw->setThumbText_OffColor(Color::redColor());
    sw->setOn(true);
    EXPECT_EQ(sw->thumbLabel()->textColor(), blue);
    sw->setOn(false);
    EXPECT_EQ(sw->thumbLabel()->textColor(), Color::redColor());
    EXPECT_EQ(changes, 1);
}

TEST_F(SwitchTest, FontSwitchFlipsOnTouchAndTellsOnlyADelegateThatResponds) {
    NUV_Skin::setSkinType(0);
    const Color skin = *NUV_Skin::color("NavigationBar_Color_SwithBackground");
    auto fs = NUV_FontSwitch::create(Rect{50, 50, 83, 31});
    window->addSubview(fs);
    int events = 0;
    fs->addAction([&](ui::Control&, const ui::Event*) { ++events; }, ui::ControlEventAllEvents);
    EXPECT_TRUE(fs->bOn());
    EXPECT_EQ(fs->backView()->frame(), (Rect{1.5, 1.5, 80, 28}));
    EXPECT_EQ(fs->switchBlock()->frame(), (Rect{1.5, 1.5, 40, 28}));
    EXPECT_EQ(fs->leftLabel()->frame(), (Rect{1.5, 1.5, 40, 28}));
    EXPECT_EQ(fs->rightLabel()->frame(), (Rect{41.5, 1.5, 40, 28}));
    for (const auto& inner : fs->subviews()) EXPECT_FALSE(inner->userInteractionEnabled());

    fs->setTintColor(Color::whiteColor());
    fs->setBackColor(skin);
    fs->setStr("A");
    fs->setLeftFontSize(13);
    fs->setRightFontSize(17);
    EXPECT_EQ(fs->backgroundColor(), Color::whiteColor());
    EXPECT_EQ(fs->switchBlock()->backgroundColor(), Color::whiteColor());
    EXPECT_EQ(fs->backView()->backgroundColor(), skin);
    EXPECT_EQ(fs->rightLabel()->text(), "A");
    EXPECT_EQ(fs->rightLabel()->font().pointSize(), 17);
    EXPECT_EQ(fs->leftLabel()->textColor(), skin);
    EXPECT_EQ(fs->rightLabel()->textColor(), Color::whiteColor());

    auto recorder = std::make_shared<ConfirmRecorder>();
    recorder->responds = false;
    fs->delegate = recorder;
    ASSERT_TRUE(drive::tap(*fs));
    EXPECT_FALSE(fs->bOn());
    EXPECT_EQ(fs->switchBlock()->frame(), (Rect{41.5, 1.5, 40, 28}));
    EXPECT_EQ(fs->leftLabel()->textColor(), Color::whiteColor());
    EXPECT_EQ(fs->rightLabel()->textColor(), skin);
    EXPECT_TRUE(recorder->calls.empty());

    recorder->responds = true;
    ASSERT_TRUE(drive::tap(*fs));
    EXPECT_TRUE(fs->bOn());
    EXPECT_EQ(recorder->calls, std::vector<bool>{true});
    EXPECT_EQ(events, 0);

    fs->setBNeedCorner(true);
    EXPECT_EQ(fs->layer()->cornerRadius(), 15.5);
    EXPECT_EQ(fs->switchBlock()->layer()->cornerRadius(), 14);
    fs->setBNeedCorner(false);
    EXPECT_EQ(fs->switchBlock()->layer()->cornerRadius(), 0);
    EXPECT_EQ(fs->layer()->cornerRadius(), 15.5);
}
