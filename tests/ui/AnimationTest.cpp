/*
 * Checks view and layer animations against a TestClock, so time passes just when a test calls
 * advance. A view block sets the final values at once and leaves records on the layer under keys
 * such as "opacity"; its completion hears true when they ran out and false when one was cut short
 * or its layer released. Records added to a layer directly tell their own delegate instead.
 * Expectations are often taken just before and just after an end, and advance(0) lets work that is
 * already due run without moving time.
 */
#include "platform/ui/Animation.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

// calls holds one entry for each time the completion ran: empty means not yet, and its size shows
// that it did not run twice. The handler captures this object's address, so the object has to
// outlive the animation and stay where it is.
struct Completion {
    std::vector<bool> calls;
    std::function<void(bool)> handler() {
        return [this](bool finished) { calls.push_back(finished); };
    }
};

// Logs starts and stops in one list, so tests can check their order as well.
struct StopRecorder : AnimationDelegate {
    std::vector<std::string> log;
    void animationDidStart(Animation&) override { log.push_back("start"); }
    void animationDidStop(Animation&, bool finished) override { log.push_back(finished ? "stop" : "stop(unfinished)"); }
};

} // namespace

TEST(ViewAnimations, SetTheFinalValuesAtOnceAndCompleteAfterTheDuration) {
    TestClock clock;
    auto view = View::create(Rect(0, 0, 100, 100));
    Completion done;
    View::animateWithDuration(
        0.3,
        [&] {
            view->setAlpha(0);
            view->setFrame(Rect(50, 0, 100, 100));
        },
        done.handler());
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->frame(), Rect(50, 0, 100, 100));

    // The record is kept under the name of the layer's property; its fromValue is the alpha before
    // the block, 1, although the view already reads 0.
    auto opacity = std::dynamic_pointer_cast<BasicAnimation>(view->layer()->animationForKey("opacity"));
    ASSERT_TRUE(opacity);
    EXPECT_EQ(std::get<double>(opacity->fromValue), 1);
    EXPECT_EQ(std::get<double>(opacity->toValue), 0);
    EXPECT_EQ(opacity->duration, 0.3);
    auto position = std::dynamic_pointer_cast<BasicAnimation>(view->layer()->animationForKey("position"));
    ASSERT_TRUE(position);
    // A frame change is recorded as a move of the centre: x 50 + 100 / 2 = 100, y 0 + 100 / 2 =
    // 50.
    EXPECT_EQ(std::get<Point>(position->toValue), (Point{100, 50}));
    EXPECT_FALSE(view->layer()->animationForKey("bounds")); // the size did not change

    clock.advance(0.29);
    EXPECT_TRUE(done.calls.empty());
    clock.advance(0.02);
    EXPECT_EQ(done.calls, (std::vector<bool>{true}));
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST(ViewAnimations, ANewerAnimationOfThePropertyCompletesTheOlderUnfinished) {
    TestClock clock;
    auto view = View::create(Rect(0, 0, 100, 100));
    Completion first, second;
    View::animateWithDuration(
        1.0, [&] { view->setAlpha(0.5); }, first.handler());
    clock.advance(0.2);
    View::animateWithDuration(
        0.3, [&] { view->setAlpha(0); }, second.handler());
    // The older completion is due at once, not at its own end, so no time has to pass.
    clock.advance(0);
    EXPECT_EQ(first.calls, (std::vector<bool>{false}));
    EXPECT_TRUE(second.calls.empty());
    clock.advance(0.3);
    EXPECT_EQ(second.calls, (std::vector<bool>{true}));
    // The clock goes from 0.5 to 1.5, past the 1.0 at which the first block would have ended: its
    // completion must not come a second time.
    clock.advance(1);
    EXPECT_EQ(first.calls.size(), 1u);

    // Removing the layer's animations cuts a block short too.
    Completion third;
    View::animateWithDuration(
        0.5,
        [&] {
            view->setCenter({0, 0});
        },
        third.handler());
    view->layer()->removeAllAnimations();
    clock.advance(0);
    EXPECT_EQ(third.calls, (std::vector<bool>{false}));
}

TEST(ViewAnimations, DelaysBlocksWithoutChangesAndTheSamePropertyTwice) {
    TestClock clock;
    auto view = View::create(Rect(0, 0, 100, 100));
    Completion delayed, empty, twice;
    View::animateWithDuration(
        0.25, 0.075, ViewAnimationOptionCurveEaseOut, [&] { view->setAlpha(0.2); }, delayed.handler());
    auto a = view->layer()->animationForKey("opacity");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->timingFunction, MediaTimingFunction::EaseOut);
    // Duration 0.25 and delay 0.075 put the end at 0.325: nothing at 0.3, completed at 0.33.
    clock.advance(0.3);
    EXPECT_TRUE(delayed.calls.empty());
    clock.advance(0.03);
    EXPECT_EQ(delayed.calls, (std::vector<bool>{true}));

    // A block that changes nothing still waits out its 0.2 s before completing.
    View::animateWithDuration(
        0.2, [] {}, empty.handler());
    clock.advance(0.19);
    EXPECT_TRUE(empty.calls.empty());
    clock.advance(0.02);
    EXPECT_EQ(empty.calls, (std::vector<bool>{true}));

    // The second change joins the first in one record from 0.2, the alpha the delayed block left,
    // to 0.9. It does not count as cutting the first short, so the completion hears true.
    View::animateWithDuration(
        0.2,
        [&] {
            view->setAlpha(0.5);
            view->setAlpha(0.9);
        },
        twice.handler());
    auto b = std::dynamic_pointer_cast<BasicAnimation>(view->layer()->animationForKey("opacity"));
    EXPECT_EQ(std::get<double>(b->fromValue), 0.2);
    EXPECT_EQ(std::get<double>(b->toValue), 0.9);
    clock.advance(0.3);
    EXPECT_EQ(twice.calls, (std::vector<bool>{true}));

    // Without animation nothing is recorded.
    View::performWithoutAnimation([&] { View::animateWithDuration(0.2, [&] { view->setAlpha(0.1); }); });
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    EXPECT_EQ(view->alpha(), 0.1);
}

// A block's record of a change, asked for while it runs, holds the change as the block made it and stops the block
// as its own would: it completes the block at its end, or cuts it short when removed. A transform's change is the
// same record.
TEST(ViewAnimations, ARecordAskedForMidFlightHoldsTheChangeAndStopsTheBlock) {
    TestClock clock;
    auto view = View::create(Rect(0, 0, 100, 100));
    Completion done, cut;
    View::animateWithDuration(
        0.4, 0, ViewAnimationOptionCurveEaseIn,
        [&] {
            view->setBackgroundColor(Color(1, 0, 0, 1));
            view->setTransform(AffineTransform::scale(2, 2));
        },
        done.handler());
    // The block has run for 0.1 s before its record is first asked for; the values must still be
    // those from the moment of the change.
    clock.advance(0.1);
    auto color = std::dynamic_pointer_cast<BasicAnimation>(view->layer()->animationForKey("backgroundColor"));
    ASSERT_TRUE(color);
    EXPECT_EQ(view->layer()->animationForKey("backgroundColor"), color);   // asked again: the same record
    EXPECT_TRUE(std::holds_alternative<std::monostate>(color->fromValue)); // there was no background
    EXPECT_EQ(std::get<Color>(color->toValue), Color(1, 0, 0, 1));
    EXPECT_EQ(color->keyPath, "backgroundColor");
    EXPECT_EQ(color->duration, 0.4);
    EXPECT_EQ(color->timingFunction, MediaTimingFunction::EaseIn);
    EXPECT_TRUE(color->delegate.lock());
    auto transform = std::dynamic_pointer_cast<BasicAnimation>(view->layer()->animationForKey("transform"));
    ASSERT_TRUE(transform);
    // The view takes an affine transform while the layer's record holds a 3D one, so the expected
    // value is converted first.
    EXPECT_EQ(std::get<Transform3D>(transform->toValue), Transform3D::fromAffine(AffineTransform::scale(2, 2)));
    // Asking for the record must not restart the time: 0.1 + 0.29 = 0.39 is before the end at 0.4,
    // and 0.41 is after.
    clock.advance(0.29);
    EXPECT_TRUE(done.calls.empty());
    clock.advance(0.02);
    EXPECT_EQ(done.calls, (std::vector<bool>{true}));
    EXPECT_TRUE(view->layer()->animationKeys().empty());

    View::animateWithDuration(
        0.4, [&] { view->setBackgroundColor(Color(0, 1, 0, 1)); }, cut.handler());
    ASSERT_TRUE(view->layer()->animationForKey("backgroundColor"));
    view->layer()->removeAnimationForKey("backgroundColor");
    clock.advance(0);
    EXPECT_EQ(cut.calls, (std::vector<bool>{false}));
}

TEST(ViewAnimations, TransitionsAndTheBeginCommitForm) {
    TestClock clock;
    auto parent = View::create(Rect(0, 0, 100, 100));
    auto from = View::create(Rect(0, 0, 10, 10));
    auto to = View::create(Rect(0, 0, 10, 10));
    parent->addSubview(from);
    Completion done;
    View::transitionFromView(*from, to, 0.5, ViewAnimationOptionTransitionCrossDissolve, done.handler());
    // The views are swapped at once; the record sits on the parent's layer, since it is the parent
    // whose children change.
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{to}));
    auto t = std::dynamic_pointer_cast<Transition>(parent->layer()->animationForKey("transition"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, "fade");
    // An end counts as reached at its exact time, here 0.5, not just past it.
    clock.advance(0.5);
    EXPECT_EQ(done.calls, (std::vector<bool>{true}));

    Completion stopped;
    // Changes made between beginAnimations and commitAnimations form one block. Its duration and
    // stop handler come from calls in between, made here before the change they apply to.
    View::beginAnimations("slide");
    View::setAnimationDuration(0.3);
    View::setAnimationDidStop(stopped.handler());
    to->setCenter({50, 50});
    View::commitAnimations();
    EXPECT_EQ(to->center(), (Point{50, 50}));
    EXPECT_EQ(to->layer()->animationForKey("position")->duration, 0.3);
    clock.advance(0.31);
    EXPECT_EQ(stopped.calls, (std::vector<bool>{true}));
}

TEST(LayerAnimations, RecordsRunForTheirActiveDurationAndTellTheirDelegate) {
    TestClock clock;
    auto layer = Layer::layer();
    auto recorder = std::make_shared<StopRecorder>();

    auto push = Transition::animation();
    push->type = "push";
    push->subtype = "fromLeft";
    push->duration = 0.37;
    push->delegate = recorder;
    layer->addAnimation(push, "transition");
    clock.advance(0);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"start"}));
    clock.advance(0.37);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"start", "stop"}));
    EXPECT_FALSE(layer->animationForKey("transition"));

    // Endless, kept after completion, removed by hand.
    recorder->log.clear();
    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = 2 * M_PI;
    spin->duration = 1;
    spin->repeatCount = Animation::kRepeatForever;
    spin->removedOnCompletion = false;
    // Only this record has a delegate, so the log below is about spin alone; pulse ends without a
    // word in it.
    spin->delegate = recorder;
    auto pulse = BasicAnimation::animationWithKeyPath("opacity");
    pulse->duration = 1.2;
    // Reversing doubles a run and two repeats double it again: 1.2 x 2 x 2 = 4.8 s.
    pulse->autoreverses = true;
    pulse->repeatCount = 2;
    pulse->removedOnCompletion = false;
    pulse->fillMode = FillMode::Forwards;
    layer->addAnimation(spin, "spin");
    layer->addAnimation(pulse, "pulse");
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"spin", "pulse"}));
    EXPECT_NE(layer->animationForKey("spin"), spin); // a copy was added
    clock.advance(100);
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"spin", "pulse"})); // pulse ran 4.8 s, stays
    layer->removeAllAnimations();
    clock.advance(0);
    // An endless record tells one start however often it repeats, about 100 times here, and its
    // stop comes from the removal, hence unfinished.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"start", "stop(unfinished)"}));
    EXPECT_TRUE(layer->animationKeys().empty());

    // A begin time in the future delays the start.
    recorder->log.clear();
    auto later = BasicAnimation::animationWithKeyPath("opacity");
    // Starts at 0.4 and ends at 0.5: silent at 0.39, and the step to 0.51 crosses both moments, so
    // start and stop are told in order within one advance.
    later->beginTime = Animation::currentMediaTime() + 0.4;
    later->duration = 0.1;
    later->delegate = recorder;
    layer->addAnimation(later, "later");
    clock.advance(0.39);
    EXPECT_TRUE(recorder->log.empty());
    clock.advance(0.12);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"start", "stop"}));
}

namespace {

// Stops a layer's animations tell in order, by name; a stop may run an action (releasing a layer, say).
struct NamedStops : AnimationDelegate {
    // Not owned: the vector must outlive the animations that may still stop.
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onStop;
    void animationDidStop(Animation&, bool finished) override {
        // The name is logged before the action runs, so a stop that the action causes comes after
        // this one in the log.
        log->push_back(name + (finished ? " stop" : " stop(unfinished)"));
        if (onStop) onStop();
    }
};

// The caller keeps the result in a variable until the stops are due, since a record refers to its
// delegate weakly and does not keep it alive.
std::shared_ptr<NamedStops> namedStops(std::vector<std::string>& log, std::string name) {
    auto d = std::make_shared<NamedStops>();
    d->log = &log;
    d->name = std::move(name);
    return d;
}

} // namespace

TEST(LayerAnimations, OneBlockOfManyPropertiesRunsOnOneClockAndFinishesTogether) {
    TestClock clock;
    // The main run loop may hold timers already, so the counts below are compared with this one.
    const size_t timersBefore = RunLoop::main().scheduledTimerCount();
    std::vector<std::shared_ptr<View>> views;
    for (int i = 0; i < 200; ++i) views.push_back(View::create(Rect(0, 0, 10, 10)));
    Completion done;
    View::animateWithDuration(
        0.3,
        [&] {
            for (size_t i = 0; i < views.size(); ++i) {
                views[i]->setBackgroundColor(Color(0, 0, double(i) / 200, 1));
                views[i]->setAlpha(0.5);
            }
        },
        done.handler());
    // 400 animations: their starts share one timer and their ends another.
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), timersBefore + 2);
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->backgroundColor(), Color(0, 0, double(i) / 200, 1)); // the final values at once
        EXPECT_EQ(views[i]->alpha(), 0.5);
    }
    clock.advance(0.29);
    EXPECT_TRUE(done.calls.empty());
    EXPECT_EQ(views.back()->layer()->animationKeys(), (std::vector<std::string>{"backgroundColor", "opacity"}));
    clock.advance(0.02);
    EXPECT_EQ(done.calls, (std::vector<bool>{true}));
    for (auto& view : views) EXPECT_TRUE(view->layer()->animationKeys().empty());
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), timersBefore);

    // Records added on their own with one duration stop at the same moment, in the order they were added, and a
    // record kept after completion stays.
    std::vector<std::string> log;
    auto a = Layer::layer(), b = Layer::layer();
    auto aStops = namedStops(log, "a");
    auto fadeA = BasicAnimation::animationWithKeyPath("opacity");
    fadeA->duration = 0.5;
    fadeA->delegate = aStops;
    auto keptB = BasicAnimation::animationWithKeyPath("cornerRadius");
    keptB->duration = 0.5;
    keptB->removedOnCompletion = false;
    auto bStops = namedStops(log, "b");
    keptB->delegate = bStops;
    a->addAnimation(fadeA, "fade");
    b->addAnimation(keptB, "kept");
    clock.advance(0.49);
    EXPECT_TRUE(log.empty());
    clock.advance(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"a stop", "b stop"}));
    EXPECT_FALSE(a->animationForKey("fade"));
    EXPECT_TRUE(b->animationForKey("kept"));
}

TEST(LayerAnimations, APropertyAnimatedAgainMidFlightCutsOnlyItsOwnAnimation) {
    TestClock clock;
    const size_t timersBefore = RunLoop::main().scheduledTimerCount();
    std::vector<std::shared_ptr<View>> views;
    for (int i = 0; i < 3; ++i) views.push_back(View::create(Rect(0, 0, 10, 10)));
    Completion first, second;
    View::animateWithDuration(
        1.0,
        [&] {
            for (auto& view : views) view->setAlpha(0.5);
        },
        first.handler());
    clock.advance(0.4);
    View::animateWithDuration(
        0.3, [&] { views[1]->setAlpha(0); }, second.handler());
    clock.advance(0);
    EXPECT_TRUE(first.calls.empty()); // two of its animations still run
    // Both records would have the key "opacity"; the duration 0.3 instead of 1.0 shows that the
    // newer one took its place.
    EXPECT_EQ(views[1]->layer()->animationForKey("opacity")->duration, 0.3);
    clock.advance(0.3);
    EXPECT_EQ(second.calls, (std::vector<bool>{true}));
    EXPECT_EQ(views[1]->alpha(), 0);
    EXPECT_TRUE(views[0]->layer()->animationForKey("opacity"));
    // The clock stands at 0.7, so this makes 0.99 and the next step 1.01, on either side of the
    // first block's end at 1.0.
    clock.advance(0.29);
    EXPECT_TRUE(first.calls.empty());
    clock.advance(0.02);
    EXPECT_EQ(first.calls, (std::vector<bool>{false})); // one of them was cut short
    EXPECT_EQ(views[0]->alpha(), 0.5);
    EXPECT_EQ(views[2]->alpha(), 0.5);

    // A record replaced and one removed before their ends leave no timer behind.
    auto layer = Layer::layer();
    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->duration = 2;
    layer->addAnimation(spin, "spin");
    // The layer holds copies, so the same object can be added twice; the second takes the first
    // one's key, and one removal clears it.
    layer->addAnimation(spin, "spin");
    layer->removeAnimationForKey("spin");
    clock.advance(0);
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), timersBefore);
}

TEST(LayerAnimations, ALayerReleasedMidAnimationIsToldUnfinishedAndTheOthersRunOn) {
    TestClock clock;
    auto kept = View::create(Rect(0, 0, 10, 10));
    auto released = View::create(Rect(0, 0, 10, 10));
    Completion done;
    View::animateWithDuration(
        0.5,
        [&] {
            kept->setAlpha(0.3);
            released->setAlpha(0.3);
        },
        done.handler());
    clock.advance(0.2);
    // The released view's animation ends here unfinished, but the block still waits for the other
    // view, whose end is at 0.5: not completed at 0.49, completed at 0.51.
    released.reset();
    clock.advance(0.29);
    EXPECT_TRUE(done.calls.empty());
    clock.advance(0.02);
    EXPECT_EQ(done.calls, (std::vector<bool>{false}));
    EXPECT_TRUE(kept->layer()->animationKeys().empty());

    // A stop that releases a layer whose animation ends at the same moment: that one is told unfinished, after.
    std::vector<std::string> log;
    auto first = Layer::layer();
    auto second = Layer::layer();
    auto firstStops = namedStops(log, "first");
    auto secondStops = namedStops(log, "second");
    firstStops->onStop = [&] { second.reset(); };
    // The pairs copy the layer pointers, but the copies go with the loop. After it, resetting
    // second in the stop gives up the last reference held here; a copy kept longer would keep the
    // layer alive, and its animation would not be cut short.
    for (auto [layer, stops] : {std::pair{first, firstStops}, std::pair{second, secondStops}}) {
        auto fade = BasicAnimation::animationWithKeyPath("opacity");
        fade->duration = 0.4;
        fade->delegate = stops;
        layer->addAnimation(fade, "fade");
    }
    clock.advance(0.4);
    EXPECT_FALSE(second);
    EXPECT_EQ(log, (std::vector<std::string>{"first stop", "second stop(unfinished)"}));

    // A released layer's animation that never started tells neither a start nor a finished stop.
    auto recorder = std::make_shared<StopRecorder>();
    auto gone = Layer::layer();
    auto later = BasicAnimation::animationWithKeyPath("opacity");
    later->beginTime = Animation::currentMediaTime() + 0.3;
    later->duration = 0.1;
    later->delegate = recorder;
    gone->addAnimation(later, "later");
    gone.reset();
    // This passes the planned start at 0.3 and end at 0.4; neither may add anything to the log.
    clock.advance(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"stop(unfinished)"}));
}
