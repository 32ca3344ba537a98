/*
 * Checks two ways of marking a view with a count: badges, a label attached to a view or bar item
 * through free functions, and BadgeCounter, an object that keeps a circle and a label over a view.
 * The badge tests follow one label through its life: settings may be stored before it exists, the
 * first show creates it, clearing hides it and later shows reuse it. Other tests inspect the
 * animation records on the label's layer and the forwarding from bar items to the view that
 * carries the badge. Expected text widths rely on the fixed measurer.
 */
#include "widgets/BadgeCounter.h"
#include "widgets/CAAnimation+NUVAnimation.h"
#include "widgets/UIBarItem+NUV_Badge.h"
#include "widgets/UIView+NUV_Badge.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <cfloat>
#include <cmath>
#include <variant>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// Sits at the origin, so its width is also its right edge and badge centres can be worked out
// directly.
std::shared_ptr<ui::View> box(double width = 40, double height = 40) {
    return ui::View::create(Rect{0, 0, width, height});
}

// Worked out from the frame, so it tests where the badge really lies and not a stored centre.
Point centerOf(const ui::View& v) { return {v.frame().midX(), v.frame().midY()}; }

} // namespace

TEST(Badge, RedDotIsAnEightPointCircleOnTheTopRightCorner) {
    auto view = box();
    NUV_Badge::showBadge(*view);
    auto badge = NUV_Badge::badge(*view);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->superview(), view);
    EXPECT_EQ(badge->frame().size, platform::Size(8, 8));
    // The centre is 2 points right of the view's corner: 40 + 2 = 42, at the top edge y = 0.
    EXPECT_EQ(centerOf(*badge), Point(42, 0));
    EXPECT_EQ(badge->backgroundColor(), Color::redColor());
    EXPECT_EQ(badge->textColor(), Color::whiteColor());
    // Half of the 8-point side, which makes the square a circle.
    EXPECT_EQ(badge->layer()->cornerRadius(), 4);
    EXPECT_TRUE(badge->layer()->masksToBounds());
    EXPECT_EQ(badge->text(), "");
    // The label's tag records which style it was last laid out in.
    EXPECT_EQ(badge->tag(), NUV_Badge::BadgeStyleRedDot);
    EXPECT_FALSE(badge->hidden());
}

TEST(Badge, NumberBadgeTextsAndSizes) {
    struct Case {
        int64_t value;
        const char* text;
        double width;
        bool hidden;
    };
    // Bold 9 points: 4.5 points a digit with the fixed measurer; 4 points more, at least 12.
    for (const Case& c : {Case{5, "5", 12, false}, Case{98, "98", 13, false}, Case{99, "99+", 17.5, false},
                          Case{1000, "99+", 17.5, false}, Case{0, "0", 12, true}}) {
        auto view = box();
        NUV_Badge::showBadgeWithStyle(*view, NUV_Badge::BadgeStyleNumber, c.value, NUV_Badge::BadgeAnimTypeNone);
        auto badge = NUV_Badge::badge(*view);
        ASSERT_TRUE(badge);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(badge->text(), c.text);
        EXPECT_EQ(badge->frame().size, platform::Size(c.width, 12));
        // The centre is the same for each width, so a wider badge grows to both sides.
        EXPECT_EQ(centerOf(*badge), Point(42, 0));
        EXPECT_EQ(badge->layer()->cornerRadius(), 6);
        EXPECT_EQ(badge->hidden(), c.hidden);
        EXPECT_EQ(badge->tag(), NUV_Badge::BadgeStyleNumber);
        EXPECT_TRUE(badge->font().isBold());
        EXPECT_EQ(badge->font().pointSize(), 9);
    }
}

TEST(Badge, NegativeNumberChangesNothing) {
    auto view = box();
    // A negative value creates no label where there was none, and below it leaves the shown 7 as
    // it is.
    NUV_Badge::showNumberBadgeWithValue(*view, -1);
    EXPECT_FALSE(NUV_Badge::badge(*view));
    NUV_Badge::showNumberBadgeWithValue(*view, 7);
    NUV_Badge::showNumberBadgeWithValue(*view, -1);
    EXPECT_EQ(NUV_Badge::badge(*view)->text(), "7");
    EXPECT_FALSE(NUV_Badge::badge(*view)->hidden());
}

TEST(Badge, NewBadgeWithOffsetThenRedDotKeepsItsSize) {
    auto view = box(60, 40);
    // Set before a badge exists: the offset is stored with the view and used when the first show
    // places the label.
    NUV_Badge::setBadgeCenterOffset(*view, {-22, 10});
    NUV_Badge::showBadgeWithStyle(*view, NUV_Badge::BadgeStyleNew, 0, NUV_Badge::BadgeAnimTypeNone);
    auto badge = NUV_Badge::badge(*view);
    EXPECT_EQ(badge->text(), "new");
    EXPECT_EQ(badge->frame().size, platform::Size(20, 13));
    // 60 + 2 - 22 = 40 across, and 0 + 10 down.
    EXPECT_EQ(centerOf(*badge), Point(60 - 20, 10));
    EXPECT_DOUBLE_EQ(badge->layer()->cornerRadius(), 13.0 / 3);

    // The dot's 8-point size applies only to a label being created. An existing one keeps its 20 x
    // 13, loses its text and gets half its width, 10, as corner radius.
    NUV_Badge::showBadge(*view);
    EXPECT_EQ(badge->text(), "");
    EXPECT_EQ(badge->frame().size, platform::Size(20, 13));
    EXPECT_EQ(badge->layer()->cornerRadius(), 10);
    EXPECT_EQ(badge->tag(), NUV_Badge::BadgeStyleRedDot);
}

TEST(Badge, ClearHidesAndTheNextShowShowsTheSameLabel) {
    auto view = box();
    NUV_Badge::showBadge(*view);
    auto badge = NUV_Badge::badge(*view);
    NUV_Badge::clearBadge(*view);
    EXPECT_TRUE(badge->hidden());
    // Clearing hides the label without detaching it, so pointers to it stay good and the next show
    // finds it again.
    EXPECT_EQ(badge->superview(), view);
    NUV_Badge::showBadgeWithStyle(*view, NUV_Badge::BadgeStyleNew, 0, NUV_Badge::BadgeAnimTypeNone);
    EXPECT_EQ(NUV_Badge::badge(*view), badge);
    EXPECT_FALSE(badge->hidden());
    // An unknown style lays out nothing.
    NUV_Badge::clearBadge(*view);
    // Style 7 is unknown, so the call returns without showing the hidden label.
    NUV_Badge::showBadgeWithStyle(*view, 7, 3, NUV_Badge::BadgeAnimTypeNone);
    EXPECT_TRUE(badge->hidden());
}

TEST(Badge, SettersApplyToAnExistingBadgeAndAreKeptWithoutOne) {
    auto view = box();
    NUV_Badge::setBadgeBgColor(*view, Color::blueColor());
    NUV_Badge::setBadgeFrame(*view, {1.1, 2, 30, 14});
    // The frame is stored in single precision, so 1.1 comes back as 1.1f widened to double. An
    // exact comparison with 1.1 would fail.
    EXPECT_EQ(NUV_Badge::badgeFrame(*view), Rect(double(1.1f), 2, 30, 14));
    EXPECT_FALSE(NUV_Badge::badge(*view));
    NUV_Badge::showBadge(*view);
    auto badge = NUV_Badge::badge(*view);
    EXPECT_EQ(badge->backgroundColor(), Color::blueColor());
    // The stored frame is not laid out by the styles.
    EXPECT_EQ(badge->frame().size, platform::Size(8, 8));

    NUV_Badge::setBadgeTextColor(*view, Color::blackColor());
    EXPECT_EQ(badge->textColor(), Color::blackColor());
    // Once a label exists, the same setter moves it directly.
    NUV_Badge::setBadgeFrame(*view, {0, 0, 30, 14});
    EXPECT_EQ(badge->frame(), Rect(0, 0, 30, 14));
    NUV_Badge::setBadgeCenterOffset(*view, {-5, 3});
    // 40 + 2 - 5 = 37 across, and 0 + 3 down.
    EXPECT_EQ(centerOf(*badge), Point(37, 3));
    // A view on which nothing was set answers with zero values.
    EXPECT_EQ(NUV_Badge::badgeFrame(*box()), Rect());
    EXPECT_EQ(NUV_Badge::badgeCenterOffset(*box()), Point());
}

TEST(Badge, AnimationTypesPutTheirRecordsOnTheLabelsLayer) {
    struct Case {
        uint64_t type;
        const char* key;
        const char* keyPath;
        bool removedOnCompletion;
    };
    // The types are given by number. Scale and breathe stay on the layer after completion, while
    // shake and bounce remove themselves.
    for (const Case& c : {Case{1, "scale", "transform.scale", false}, Case{2, "shake", "position", true},
                          Case{3, "bounce", "position", true}, Case{4, "breathe", "opacity", false}}) {
        auto view = box();
        NUV_Badge::showBadgeWithStyle(*view, NUV_Badge::BadgeStyleRedDot, 0, c.type);
        const auto& layer = *NUV_Badge::badge(*view)->layer();
        SCOPED_TRACE(c.key);
        // Comparing the whole list of keys also proves that no second animation was added.
        EXPECT_EQ(layer.animationKeys(), std::vector<std::string>{c.key});
        auto animation = std::dynamic_pointer_cast<ui::PropertyAnimation>(layer.animationForKey(c.key));
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->keyPath, c.keyPath);
        EXPECT_EQ(animation->removedOnCompletion, c.removedOnCompletion);
        EXPECT_EQ(animation->fillMode, ui::FillMode::Forwards);
        EXPECT_EQ(NUV_Badge::aniType(*view), c.type);
    }
}

TEST(Badge, BreathingPulsesBetweenFullAndATenthWithoutEnd) {
    platform::TestClock clock;
    auto view = box();
    NUV_Badge::showBadgeWithStyle(*view, NUV_Badge::BadgeStyleNumber, 3, NUV_Badge::BadgeAnimTypeBreathe);
    const auto& layer = *NUV_Badge::badge(*view)->layer();
    auto breathe = std::dynamic_pointer_cast<ui::BasicAnimation>(layer.animationForKey("breathe"));
    ASSERT_TRUE(breathe);
    EXPECT_EQ(std::get<double>(breathe->fromValue), 1.0);
    EXPECT_EQ(std::get<double>(breathe->toValue), 0.1);
    EXPECT_TRUE(breathe->autoreverses);
    // Compared as floats, because the duration starts out as the single-precision 1.4f and its
    // double value is not exactly 1.4.
    EXPECT_FLOAT_EQ(float(breathe->duration), 1.4f);
    EXPECT_EQ(breathe->repeatCount, FLT_MAX);
    EXPECT_EQ(breathe->timingFunction, ui::MediaTimingFunction::Linear);
    // An hour is far beyond one 1.4 s pulse, so a finite repeat count of ordinary size would have
    // ended.
    clock.advance(3600);
    EXPECT_TRUE(layer.animationForKey("breathe"));

    // A show without animation leaves it running; a new type replaces it.
    NUV_Badge::showBadgeWithStyle(*view, NUV_Badge::BadgeStyleNumber, 4, NUV_Badge::BadgeAnimTypeNone);
    EXPECT_TRUE(layer.animationForKey("breathe"));
    // Setting a type swaps the animation at once, without another show call.
    NUV_Badge::setAniType(*view, NUV_Badge::BadgeAnimTypeShake);
    EXPECT_EQ(layer.animationKeys(), std::vector<std::string>{"shake"});
    NUV_Badge::removeAnimation(*view);
    EXPECT_TRUE(layer.animationKeys().empty());
}

TEST(Badge, ShakeAndBounceSwingAQuarterOfTheLayerAboutItsPosition) {
    auto layer = ui::Layer::create();
    // A quarter of 20 is 5 and a quarter of 12 is 3. These are the swings to both sides of the
    // position (50, 6) in the lists below.
    layer->setBounds({0, 0, 20, 12});
    layer->setPosition({50, 6});
    auto shake = std::dynamic_pointer_cast<ui::KeyframeAnimation>(
        NUVAnimation::shake_AnimationRepeatTimes(HUGE_VALF, 1.0f, layer.get()));
    auto bounce = std::dynamic_pointer_cast<ui::KeyframeAnimation>(
        NUVAnimation::bounce_AnimationRepeatTimes(2, 1.0f, layer.get()));
    ASSERT_TRUE(shake && bounce);
    const std::vector<ui::AnimationValue> sideways = {Point{50, 6}, Point{45, 6}, Point{50, 6}, Point{55, 6},
                                                      Point{50, 6}};
    const std::vector<ui::AnimationValue> upDown = {Point{50, 6}, Point{50, 3}, Point{50, 6}, Point{50, 9},
                                                    Point{50, 6}};
    EXPECT_EQ(shake->values, sideways);
    EXPECT_TRUE(std::isinf(shake->repeatCount));
    EXPECT_EQ(bounce->values, upDown);
    EXPECT_EQ(bounce->repeatCount, 2);
    // Not a layer: about the origin, by nothing.
    auto still = std::dynamic_pointer_cast<ui::KeyframeAnimation>(
        NUVAnimation::shake_AnimationRepeatTimes(1, 1.0f, platform::Object::create().get()));
    // Any other object has no position or size to work from, yet the result is still a full
    // animation of five points.
    EXPECT_EQ(still->values, std::vector<ui::AnimationValue>(5, Point{0, 0}));
    // Rotation only about the three axes.
    auto spin = std::dynamic_pointer_cast<ui::BasicAnimation>(NUVAnimation::rotation(1, 3.14f, 2, 5));
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->keyPath, "transform.rotation.z");
    EXPECT_TRUE(spin->cumulative);
    // The axis is counted from 0, so 2 is z and 3 has no axis; the result is then null and callers
    // have to check it.
    EXPECT_FALSE(NUVAnimation::rotation(1, 3.14f, 3, 5));
}

TEST(Badge, BarItemsForwardToTheViewTheirBarMadeAndIgnoreCallsBefore) {
    auto item = ui::TabBarItem::create(std::optional<std::string>("自选"), nullptr);
    // The item has no view yet. These calls are dropped and not kept for later, unlike the
    // settings made on a view.
    NUV_Badge::showBadge(*item);
    NUV_Badge::setBadgeFrame(*item, {1, 2, 3, 4});
    EXPECT_EQ(NUV_Badge::badgeFrame(*item), Rect());
    EXPECT_FALSE(NUV_Badge::badge(*item));
    EXPECT_EQ(NUV_Badge::aniType(*item), 0u);

    auto bar = ui::TabBar::create(Rect{0, 0, 375, 49});
    bar->setItems({item}, false);
    // Layout is what makes the item's view; from here on there is something to attach a badge to.
    bar->layoutIfNeeded();
    auto itemView = NUV_Badge::getActualBadgeSuperView(*item);
    ASSERT_TRUE(itemView);
    NUV_Badge::setBadgeCenterOffset(*item, {-22, 10});
    NUV_Badge::showBadge(*item);
    ASSERT_TRUE(NUV_Badge::badge(*item));
    EXPECT_EQ(NUV_Badge::badge(*item), NUV_Badge::badge(*itemView));
    // The item view's width + 2 - 22, so the same rule holds as for plain views.
    EXPECT_EQ(centerOf(*NUV_Badge::badge(*item)), Point(itemView->frame().size.width - 20, 10));

    auto custom = ui::Button::create(Rect{0, 0, 23, 15});
    auto barButton = ui::BarButtonItem::createWithCustomView(custom);
    NUV_Badge::showBadge(*barButton);
    // Having a custom view is not enough: the bar button forwards only after setItemView has named
    // its view.
    EXPECT_FALSE(NUV_Badge::badge(*custom));
    barButton->setItemView(custom);
    NUV_Badge::showBadgeWithStyle(*barButton, NUV_Badge::BadgeStyleNumber, 12, NUV_Badge::BadgeAnimTypeNone);
    EXPECT_EQ(NUV_Badge::badge(*custom)->text(), "12");
    NUV_Badge::clearBadge(*barButton);
    EXPECT_TRUE(NUV_Badge::badge(*custom)->hidden());
}

TEST(BadgeCounterTest, OrangeCircleOverTheTopRightCornerHiddenAtZero) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto view = box(50, 30);
    auto counter = BadgeCounter::create(view);
    const auto& circle = counter->circle();
    EXPECT_EQ(counter->view(), view);
    EXPECT_EQ(circle->backgroundColor(), Color::rgba(0xFF / 255.0, 0x59 / 255.0, 0));
    // 22.67 is two thirds of the 34-point circle and 11.33 is one third, so a third of it sticks
    // out beyond the right edge and a third above the top.
    EXPECT_DOUBLE_EQ(circle->frame().origin.x, 50 - 22.666666666666668);
    EXPECT_DOUBLE_EQ(circle->frame().origin.y, -11.333333333333334);
    EXPECT_EQ(circle->frame().size, platform::Size(34, 34));
    EXPECT_EQ(circle->layer()->cornerRadius(), 17);
    EXPECT_EQ(counter->countLabel()->frame(), circle->frame());
    // Neither the circle nor the label takes touches, so a tap on the badge still reaches the view
    // underneath.
    EXPECT_FALSE(circle->userInteractionEnabled());
    EXPECT_FALSE(counter->countLabel()->userInteractionEnabled());
    EXPECT_EQ(counter->countLabel()->textColor(), Color::whiteColor());
    // The skin's badge font ("FontName_Four" at "FontSize_4").
    EXPECT_EQ(counter->countLabel()->font().pointSize(), 10);
    // On top of the view's own subviews.
    EXPECT_EQ(view->subviews().back(), counter->countLabel());
    // The count starts at 0, so a new counter has its views in place but hidden.
    EXPECT_EQ(counter->orderOfMagnitude(), 0);
    EXPECT_TRUE(circle->hidden());
    EXPECT_TRUE(counter->countLabel()->hidden());

    counter->setCount(7);
    EXPECT_FALSE(circle->hidden());
    EXPECT_EQ(counter->countLabel()->text(), "7");
    EXPECT_EQ(circle->frame().size.width, 34);
    counter->setCount(0);
    EXPECT_TRUE(circle->hidden());
    // Negative counts are stored as 0, which also hides the circle.
    counter->setCount(-3);
    EXPECT_EQ(counter->count(), 0);
    EXPECT_TRUE(circle->hidden());
}

TEST(BadgeCounterTest, MoreDigitsWidenTheCircleAboutItsCentre) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto view = box(23, 15);
    // Starts with a count of 3, so the base frame below is the one for a single digit.
    auto counter = BadgeCounter::create(view, 3);
    // Scaling comes before the base is read: 34 x 0.5 = 17 points.
    counter->scaleCircleSizeBy(0.5);
    counter->moveCircleByX(5, -2);
    counter->setCountLabelFont(platform::Font::systemFont(11));
    const Rect base = counter->circle()->frame();
    EXPECT_EQ(base.size, platform::Size(17, 17));
    const double centre = base.midX();
    counter->setCount(42);
    // The order of magnitude is the number of digits less one: 42 gives 1 and 123 gives 2.
    EXPECT_EQ(counter->orderOfMagnitude(), 1);
    EXPECT_GT(counter->circle()->frame().size.width, base.size.width);
    // The widening is shared by both sides, so the circle stays over the same spot on the view.
    EXPECT_DOUBLE_EQ(counter->circle()->frame().midX(), centre);
    EXPECT_EQ(counter->countLabel()->frame(), counter->circle()->frame());
    counter->setCount(123);
    EXPECT_EQ(counter->orderOfMagnitude(), 2);
    // The font chosen above survives changes of the count.
    EXPECT_EQ(counter->countLabel()->font().pointSize(), 11);
    counter->setCount(5);
    // Going back to one digit restores the exact base frame, which shows that widths are worked
    // out from the base and don't add up over successive counts.
    EXPECT_EQ(counter->circle()->frame(), base);
}
