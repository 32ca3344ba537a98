#include "platform/core/Clock.h"
#include "platform/ui/Control.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Finger.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

// A view that records the touches it gets (and passes nothing on).
class TouchView : public View {
    APP_OBJECT(TouchView, View)

public:
    Log* log = nullptr;
    std::string name;
    void touchesBegan(const TouchSet&, const Event*) override { log->push_back(name + ".began"); }
    void touchesMoved(const TouchSet&, const Event*) override { log->push_back(name + ".moved"); }
    void touchesEnded(const TouchSet&, const Event*) override { log->push_back(name + ".ended"); }
    void touchesCancelled(const TouchSet&, const Event*) override { log->push_back(name + ".cancelled"); }

protected:
    TouchView() = default;
};

// A control subclass that records, then lets the control track.
class LoggingControl : public Control {
    APP_OBJECT(LoggingControl, Control)

public:
    Log* log = nullptr;
    void touchesBegan(const TouchSet& t, const Event* e) override {
        log->push_back("began");
        Control::touchesBegan(t, e);
    }
    void touchesEnded(const TouchSet& t, const Event* e) override {
        log->push_back("ended");
        Control::touchesEnded(t, e);
    }

protected:
    LoggingControl() = default;
};

// A view that records the tap count of each touch-down.
class CountingView : public View {
    APP_OBJECT(CountingView, View)

public:
    std::vector<int64_t>* counts = nullptr;
    void touchesBegan(const TouchSet& t, const Event*) override { counts->push_back(t.front()->tapCount()); }

protected:
    CountingView() = default;
};

class Touches : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
    }

    std::shared_ptr<TouchView> touchView(const std::string& name, Rect frame, View* parent = nullptr) {
        auto v = TouchView::create(frame);
        v->log = &log;
        v->name = name;
        (parent ? parent : window.get())->addSubview(v);
        return v;
    }

    void record(Control& control, uint64_t events, const std::string& name) {
        control.addAction([this, name](Control&, const Event*) { log.push_back(name); }, events);
    }

    TestClock clock;
    std::shared_ptr<Window> window;
    Log log;
};

} // namespace

TEST_F(Touches, ATapRunsBeganThenEndedThenTheControlsActions) {
    auto control = LoggingControl::create(Rect(10, 10, 100, 44));
    control->log = &log;
    window->addSubview(control);
    record(*control, ControlEventTouchDown, "touchDown");
    record(*control, ControlEventTouchUpInside, "upInside");
    record(*control, ControlEventTouchUpOutside, "upOutside");
    ASSERT_TRUE(drive::tap(*control));
    EXPECT_EQ(log, (Log{"began", "touchDown", "ended", "upInside"}));
    EXPECT_FALSE(control->highlighted());
}

TEST_F(Touches, DraggingOutOfAControlEndsOutsideAndUnhighlights) {
    auto control = Control::create(Rect(10, 10, 100, 44));
    window->addSubview(control);
    record(*control, ControlEventTouchDragExit, "exit");
    record(*control, ControlEventTouchDragEnter, "enter");
    record(*control, ControlEventTouchUpInside, "upInside");
    record(*control, ControlEventTouchUpOutside, "upOutside");

    double t = drive::Finger::now();
    drive::Finger finger(window, {60, 30}, t);
    EXPECT_TRUE(control->highlighted());
    finger.moveTo({60, 100}, t + 0.1); // within 70 points of the bounds: still inside
    EXPECT_TRUE(control->highlighted());
    finger.moveTo({60, 200}, t + 0.2);
    EXPECT_FALSE(control->highlighted());
    finger.moveTo({60, 40}, t + 0.3);
    finger.moveTo({60, 300}, t + 0.4);
    finger.lift(t + 0.5);
    EXPECT_EQ(log, (Log{"exit", "enter", "exit", "upOutside"}));
}

TEST_F(Touches, ControlTargetsAreKeptOnceHeldWeaklyAndRemovable) {
    struct Screen {
        int taps = 0;
        void tapped(Control&) { ++taps; }
    };
    auto control = Control::create(Rect(0, 0, 50, 50));
    window->addSubview(control);
    auto screen = std::make_shared<Screen>();
    control->addTarget(screen, &Screen::tapped, ControlEventTouchUpInside);
    control->addTarget(screen, &Screen::tapped, ControlEventTouchUpInside);
    control->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(control->allControlEvents(), uint64_t(ControlEventTouchUpInside));
    EXPECT_EQ(control->allTargets(), (std::vector<const void*>{screen.get()}));

    control->removeTarget(screen.get(), ControlEventTouchUpInside);
    control->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(screen->taps, 1);

    control->addTarget(screen, &Screen::tapped, ControlEventValueChanged);
    screen.reset(); // a released target is not called
    control->sendActionsForControlEvents(ControlEventValueChanged);
}

TEST_F(Touches, UnhandledTouchesGoUpTheResponderChain) {
    auto parent = touchView("parent", Rect(0, 0, 200, 200));
    auto child = View::create(Rect(10, 10, 50, 50));
    parent->addSubview(child);
    drive::tap(*child);
    EXPECT_EQ(log, (Log{"parent.began", "parent.ended"}));

    // A disabled control passes its touches through to what lies behind it.
    log.clear();
    auto control = Control::create(Rect(10, 10, 50, 50));
    parent->addSubview(control);
    control->setEnabled(false);
    EXPECT_EQ(drive::hitView(window, {20, 20}), child);
}

TEST_F(Touches, ATapRecogniserTakesTheTouchFromTheViewUnlessToldNotTo) {
    auto view = touchView("view", Rect(0, 0, 200, 200));
    int taps = 0;
    auto tap = TapGestureRecognizer::create([&](GestureRecognizer& gr) {
        ++taps;
        EXPECT_EQ(gr.state(), kGestureRecognized);
        Point p = gr.locationInView(gr.view().get());
        EXPECT_EQ(p, (Point{100, 100}));
    });
    view->addGestureRecognizer(tap);
    drive::tap(*view);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(log, (Log{"view.began", "view.cancelled"}));
    EXPECT_EQ(tap->state(), GestureRecognizerState::Possible); // reset for the next gesture

    log.clear();
    tap->setCancelsTouchesInView(false);
    drive::tap(*view);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(log, (Log{"view.began", "view.ended"}));

    // A drag is no tap.
    log.clear();
    drive::pan(*view, {10, 10}, {100, 10});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(log.back(), "view.ended");
}

TEST_F(Touches, AControlKeepsItsTapFromASingleTapOnAnAncestor) {
    auto parent = View::create(Rect(0, 0, 300, 300));
    window->addSubview(parent);
    int parentTaps = 0;
    parent->addGestureRecognizer(TapGestureRecognizer::create([&](GestureRecognizer&) { ++parentTaps; }));
    auto button = Control::create(Rect(10, 10, 80, 40));
    parent->addSubview(button);
    record(*button, ControlEventTouchUpInside, "button");

    drive::tap(*button);
    EXPECT_EQ(log, (Log{"button"}));
    EXPECT_EQ(parentTaps, 0);
    drive::tapAt(window, {200, 200});
    EXPECT_EQ(parentTaps, 1);
}

TEST_F(Touches, ASingleTapThatWaitsForADoubleTapToFail) {
    auto view = touchView("view", Rect(0, 0, 200, 200));
    auto single = TapGestureRecognizer::create([&](GestureRecognizer&) { log.push_back("single"); });
    auto twice = TapGestureRecognizer::create([&](GestureRecognizer&) { log.push_back("double"); });
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(twice);
    view->addGestureRecognizer(single);
    view->addGestureRecognizer(twice);

    drive::tap(*view);
    EXPECT_EQ(log, (Log{"view.began"})); // both wait: no tap yet, and the view's touch end is held back
    clock.advance(0.4);
    EXPECT_EQ(log, (Log{"view.began", "view.cancelled", "single"}));

    log.clear();
    clock.advance(1);
    drive::tap(*view, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "double"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "single"), 0);
    clock.advance(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "single"), 0);
}

TEST_F(Touches, TapCountGrowsForQuickTapsInOnePlace) {
    std::vector<int64_t> counts;
    auto view = CountingView::create(Rect(0, 0, 200, 200));
    view->counts = &counts;
    window->addSubview(view);
    drive::tap(*view, 3);
    clock.advance(1);
    drive::tap(*view);
    EXPECT_EQ(counts, (std::vector<int64_t>{1, 2, 3, 1}));
}

TEST_F(Touches, ALongPressBeginsAfterItsDurationAndCancelsTheButtonTap) {
    auto button = Control::create(Rect(10, 10, 100, 44));
    window->addSubview(button);
    record(*button, ControlEventTouchUpInside, "upInside");
    record(*button, ControlEventTouchCancel, "cancel");
    std::vector<GestureRecognizerState> states;
    auto press = LongPressGestureRecognizer::create([&](GestureRecognizer& gr) { states.push_back(gr.state()); });
    press->setMinimumPressDuration(1.0);
    button->addGestureRecognizer(press);

    drive::longPress(*button, 1.2);
    clock.advance(0.9);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(button->highlighted());
    clock.advance(0.2);
    EXPECT_EQ(states, (std::vector<GestureRecognizerState>{GestureRecognizerState::Began}));
    EXPECT_EQ(log, (Log{"cancel"}));
    clock.advance(0.2);
    EXPECT_EQ(states,
              (std::vector<GestureRecognizerState>{GestureRecognizerState::Began, GestureRecognizerState::Ended}));

    // Lifted too early: the press fails and the button gets its tap.
    log.clear();
    states.clear();
    drive::longPress(*button, 0.5);
    clock.advance(2);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(log, (Log{"upInside"}));
}

TEST_F(Touches, APanReportsTranslationVelocityAndItsStates) {
    auto view = touchView("view", Rect(0, 0, 300, 300));
    std::vector<GestureRecognizerState> states;
    std::vector<Point> translations;
    Point endVelocity;
    auto pan = PanGestureRecognizer::create([&](GestureRecognizer& gr) {
        auto& p = static_cast<PanGestureRecognizer&>(gr);
        states.push_back(p.state());
        translations.push_back(p.translationInView(view.get()));
        if (p.state() == GestureRecognizerState::Ended) endVelocity = p.velocityInView(view.get());
    });
    view->addGestureRecognizer(pan);

    drive::pan(*view, {10, 10}, {110, 10}, 0.5, 10); // 200 points per second, lifted while moving
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), GestureRecognizerState::Began);
    EXPECT_EQ(states[1], GestureRecognizerState::Changed);
    EXPECT_EQ(states.back(), GestureRecognizerState::Ended);
    EXPECT_EQ(translations.front(), (Point{10, 0})); // the threshold is reached at the first move
    EXPECT_EQ(translations.back(), (Point{100, 0}));
    EXPECT_NEAR(endVelocity.x, 200, 0.01); // timestamps near 1.8e9 s lose some precision
    EXPECT_EQ(log, (Log{"view.began", "view.cancelled"}));

    // Resting before the lift leaves no velocity; setTranslation moves the origin of the translation.
    states.clear();
    translations.clear();
    pan->addAction([&](GestureRecognizer& gr) {
        auto& p = static_cast<PanGestureRecognizer&>(gr);
        if (p.state() == GestureRecognizerState::Began) p.setTranslation({0, 0}, view.get());
    });
    drive::pan(*view, {10, 10}, {10, 110}, 0.5, 10, 0.3);
    EXPECT_EQ(translations.back(), (Point{0, 90}));
    EXPECT_EQ(endVelocity, (Point{0, 0}));
}

TEST_F(Touches, PinchAndSwipe) {
    auto view = View::create(Rect(0, 0, 300, 300));
    window->addSubview(view);
    double scale = 0;
    auto pinch = PinchGestureRecognizer::create(
        [&](GestureRecognizer& gr) { scale = static_cast<PinchGestureRecognizer&>(gr).scale(); });
    view->addGestureRecognizer(pinch);
    drive::pinch(*view, 2.0);
    EXPECT_NEAR(scale, 2.0, 1e-9);

    view->removeGestureRecognizer(pinch.get());
    Log swipes;
    auto left = SwipeGestureRecognizer::create([&](GestureRecognizer&) { swipes.push_back("left"); });
    left->setDirection(SwipeDirectionLeft);
    view->addGestureRecognizer(left);
    drive::swipe(*view, SwipeDirectionRight);
    drive::swipe(*view, SwipeDirectionLeft);
    drive::swipe(*view, SwipeDirectionLeft, 30); // too short
    EXPECT_EQ(swipes, (Log{"left"}));
}

namespace {
struct Delegate : GestureRecognizerDelegate {
    bool begin = true, receive = true, together = false;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) override { return receive; }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override {
        return together;
    }
};
} // namespace

TEST_F(Touches, TheRecogniserDelegateDecidesBeginningTouchesAndCompany) {
    auto outer = View::create(Rect(0, 0, 300, 300));
    window->addSubview(outer);
    auto inner = View::create(Rect(0, 0, 300, 300));
    outer->addSubview(inner);
    Log fired;
    auto innerPan = PanGestureRecognizer::create([&](GestureRecognizer& gr) {
        if (gr.state() == GestureRecognizerState::Began) fired.push_back("inner");
    });
    auto outerPan = PanGestureRecognizer::create([&](GestureRecognizer& gr) {
        if (gr.state() == GestureRecognizerState::Began) fired.push_back("outer");
    });
    inner->addGestureRecognizer(innerPan);
    outer->addGestureRecognizer(outerPan);
    auto delegate = std::make_shared<Delegate>();
    innerPan->setDelegate(delegate);

    drive::pan(*inner, {10, 10}, {200, 10});
    EXPECT_EQ(fired, (Log{"inner"})); // the deepest recogniser wins, the other fails

    fired.clear();
    delegate->together = true;
    drive::pan(*inner, {10, 10}, {200, 10});
    EXPECT_EQ(fired, (Log{"inner", "outer"}));

    fired.clear();
    delegate->together = false;
    delegate->begin = false;
    drive::pan(*inner, {10, 10}, {200, 10});
    EXPECT_EQ(fired, (Log{"outer"}));

    fired.clear();
    delegate->begin = true;
    delegate->receive = false;
    drive::pan(*inner, {10, 10}, {200, 10});
    EXPECT_EQ(fired, (Log{"outer"}));
}
