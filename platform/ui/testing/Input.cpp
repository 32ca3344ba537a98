/*
 * Plays synthetic finger gestures and key presses into the UI. The gesture functions work out
 * points in window coordinates and feed them to Finger objects, each given a down point, some
 * moves and a lift with explicit timestamps. A whole tap, drag or pinch is therefore delivered
 * within one call, its later timestamps computed rather than waited for; the long press alone
 * leaves its lift to the main run loop. The view-based variants refuse a view without a window and
 * otherwise forward window points. Typing skips fingers and talks to the first responder directly.
 */
#include "platform/ui/testing/Input.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Finger.h"

#include <cmath>

namespace platform::ui::drive {

namespace {
constexpr double kTapHold = 0.05;
constexpr double kTapGap = 0.1;

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Shared stroke behind pan, panAt and swipeAt. Move i lands at from + (to - from) * i / steps at
// time t + duration * i / steps, so the last one hits `to` exactly at t + duration. With a
// duration of 0.25 and 10 steps the moves are 0.025 s apart. A step count below 1 is raised to 1,
// which also keeps the division defined.
void drag(const std::shared_ptr<Window>& window, Point from, Point to, double duration, int steps, double rest) {
    steps = std::max(1, steps);
    double t = Finger::now();
    Finger finger(window, from, t);
    for (int i = 1; i <= steps; ++i) finger.moveTo(lerp(from, to, double(i) / steps), t + duration * i / steps);
    finger.lift(t + duration + rest);
}
} // namespace

bool centerInWindow(const View& view, Point& out) {
    auto window = view.window();
    if (!window) return false;
    Rect b = view.bounds();
    out = view.convertPointToView(b.center(), window.get());
    return true;
}

// Each round uses a new finger, and the next one goes down kTapGap after the previous lift: two
// taps run from 0 to 0.05 s and from 0.15 to 0.20 s. A count of zero or less still gives one tap.
void tapAt(const std::shared_ptr<Window>& window, Point location, int taps) {
    double t = Finger::now();
    for (int i = 0; i < std::max(1, taps); ++i) {
        Finger finger(window, location, t);
        finger.lift(t + kTapHold);
        t += kTapHold + kTapGap;
    }
}

bool tap(const View& view, int taps) {
    Point p;
    if (!centerInWindow(view, p)) return false;
    tapAt(view.window(), p, taps);
    return true;
}

std::shared_ptr<View> hitView(const std::shared_ptr<Window>& window, Point location) {
    return window->hitTest(window->convertPointFromView(location, window.get()), nullptr);
}

// Returns with the finger still down. The callback's shared pointer keeps the finger alive until
// the lift, so the main loop has to run for the press to end, and the lift takes the time at which
// the callback really runs.
void longPressAt(const std::shared_ptr<Window>& window, Point location, double duration) {
    auto finger = std::make_shared<Finger>(window, location, Finger::now());
    RunLoop::main().postDelayed(duration, [finger] { finger->lift(Finger::now()); });
}

bool longPress(const View& view, double duration) {
    Point p;
    if (!centerInWindow(view, p)) return false;
    longPressAt(view.window(), p, duration);
    return true;
}

void panAt(const std::shared_ptr<Window>& window, Point from, Point to, double duration, int steps, double rest) {
    drag(window, from, to, duration, steps, rest);
}

bool pan(const View& view, Point from, Point to, double duration, int steps, double rest) {
    auto window = view.window();
    if (!window) return false;
    drag(window, view.convertPointToView(from, window.get()), view.convertPointToView(to, window.get()), duration,
         steps, rest);
    return true;
}

bool pinch(const View& view, double scale, double duration, int steps) {
    Point c;
    if (!centerInWindow(view, c)) return false;
    auto window = view.window();
    steps = std::max(1, steps);
    double t = Finger::now();
    Finger a(window, {c.x - 50, c.y}, t), b(window, {c.x + 50, c.y}, t);
    for (int i = 1; i <= steps; ++i) {
        // Half the finger distance grows linearly from 50 to 50 * scale. With scale 2 and 10
        // steps, step 5 gives 75 and step 10 gives 100, so the fingers end 200 apart. Both move
        // with the same timestamp to stay symmetric about the centre.
        double half = 50 * (1 + (scale - 1) * i / steps);
        double ti = t + duration * i / steps;
        a.moveTo({c.x - half, c.y}, ti);
        b.moveTo({c.x + half, c.y}, ti);
    }
    a.lift(t + duration);
    b.lift(t + duration);
    return true;
}

bool swipe(const View& view, SwipeDirection direction, double distance) {
    Point c;
    if (!centerInWindow(view, c)) return false;
    swipeAt(view.window(), c, direction, distance);
    return true;
}

void swipeAt(const std::shared_ptr<Window>& window, Point c, SwipeDirection direction, double distance) {
    Point d{};
    switch (direction) {
    case SwipeDirectionRight: d = {distance, 0}; break;
    case SwipeDirectionLeft: d = {-distance, 0}; break;
    case SwipeDirectionUp: d = {0, -distance}; break;
    case SwipeDirectionDown: d = {0, distance}; break;
    }
    // The stroke is centred on c: 120 to the right through x = 200 runs from 140 to 260, as 6
    // moves of 20 points.
    Point from{c.x - d.x / 2, c.y - d.y / 2}, to{c.x + d.x / 2, c.y + d.y / 2};
    drag(window, from, to, 0.15, 6, 0);
}

void dragContentAt(const std::shared_ptr<Window>& window, Point start, Point delta, bool decelerate) {
    double length = std::hypot(delta.x, delta.y);
    if (length == 0) return;
    // The finger moves against the content offset; its first move only passes the pan's threshold.
    Point dir{-delta.x / length, -delta.y / length};
    constexpr double kThreshold = 12;
    constexpr int kSteps = 10;
    Point from{start.x + dir.x * kThreshold, start.y + dir.y * kThreshold};
    // At 1000 points per second a delta of 300 makes ten moves of 30 points, 0.03 s apart. The 12
    // threshold points come on top, so the finger travels 312 in all.
    double stepTime = decelerate ? length / kSteps / 1000 : 0.02;
    double t = Finger::now();
    Finger finger(window, start, t);
    t += 0.01;
    finger.moveTo(from, t);
    for (int i = 1; i <= kSteps; ++i) {
        t += stepTime;
        finger.moveTo({from.x - delta.x * i / kSteps, from.y - delta.y * i / kSteps}, t);
    }
    finger.lift(decelerate ? t : t + 0.1);
}

bool dragScrollView(const ScrollView& scrollView, Point delta, bool decelerate) {
    Point start;
    if (!centerInWindow(scrollView, start)) return false;
    dragContentAt(scrollView.window(), start, delta, decelerate);
    return true;
}

std::shared_ptr<Responder> firstResponder() {
    if (auto key = Window::keyWindow(); key && key->firstResponder()) return key->firstResponder();
    for (auto& window : Window::windows())
        if (!window->hidden() && window->firstResponder()) return window->firstResponder();
    return nullptr;
}

// `responder` holds the object while the raw `input` pointer is in use. The target is picked once,
// so all characters go to it even if focus moves during typing.
bool typeText(const std::string& text) {
    auto responder = firstResponder();
    auto* input = dynamic_cast<TextInput*>(responder.get());
    if (!input) return false;
    // One key press per character (a whole UTF-8 sequence).
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xE4 is below 0xF0, so three bytes go in as one
        // character.
        size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        input->insertText(text.substr(i, n));
        i += n;
    }
    return true;
}

bool deleteBackward(int count) {
    auto responder = firstResponder();
    auto* input = dynamic_cast<TextInput*>(responder.get());
    if (!input) return false;
    for (int i = 0; i < count; ++i) input->deleteBackward();
    return true;
}

bool showKeyboard(Responder& responder) { return responder.becomeFirstResponder(); }

bool hideKeyboard() {
    bool all = true;
    // endEditing stands before `&& all` so that it runs for every window; the other way round, one
    // refusal would short-circuit the rest.
    for (auto& window : Window::windows()) all = window->endEditing(false) && all;
    return all;
}

} // namespace platform::ui::drive
