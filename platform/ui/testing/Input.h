#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/SwipeGestureRecognizer.h"

#include <memory>
#include <string>

namespace platform::ui {
class Responder;
class ScrollView;
class View;
class Window;
} // namespace platform::ui

// Drivers that act as a person's fingers on the screen, through the same path real touches take (hit testing,
// gesture recognisers, views). Points are in the given view's coordinates. Drivers that take time move the touch
// timestamps forward themselves, except longPress, which lifts the finger when the duration has passed on the
// clock (advance the test clock).
namespace platform::ui::drive {

// The point of the view's centre in its window's coordinates; false when the view is in no window.
bool centerInWindow(const View& view, Point& out);

// Taps the centre of the view (taps > 1: a multi-tap). False, and no tap, when the view is in no window; true
// when the tap was delivered, whichever view was on top at that point (hitView tells which).
bool tap(const View& view, int taps = 1);
void tapAt(const std::shared_ptr<Window>& window, Point location, int taps = 1);
// The view a touch at the point of the window would go to.
std::shared_ptr<View> hitView(const std::shared_ptr<Window>& window, Point location);

// Puts a finger down now and lifts it after `duration` seconds on the clock (moving nowhere).
bool longPress(const View& view, double duration);
void longPressAt(const std::shared_ptr<Window>& window, Point location, double duration);

// Drags one finger from `from` to `to` in `steps` moves over `duration` seconds, then lifts it after resting
// `rest` seconds (a rest ends the drag without velocity).
bool pan(const View& view, Point from, Point to, double duration = 0.25, int steps = 10, double rest = 0);
void panAt(const std::shared_ptr<Window>& window, Point from, Point to, double duration = 0.25, int steps = 10,
           double rest = 0);

// Two fingers about the view's centre, 100 points apart at the start, end `scale` times that apart.
bool pinch(const View& view, double scale, double duration = 0.25, int steps = 10);

// A quick 120-point stroke across the view's centre in the direction.
bool swipe(const View& view, SwipeDirection direction, double distance = 120);
// The same stroke through a point of the window.
void swipeAt(const std::shared_ptr<Window>& window, Point location, SwipeDirection direction, double distance = 120);

// Drags the scroll view's content by `delta`, the change of the content offset asked for (positive: on to later
// content), with a finger put down at the view's centre. With decelerate the finger lifts while still moving
// (1000 points per second), so the view decelerates afterwards on the clock; without, it rests before lifting.
// Edges, paging and the delegate decide where the offset ends up, as with a real finger.
bool dragScrollView(const ScrollView& scrollView, Point delta, bool decelerate);
// The same drag with the finger put down at a point of the window (the app runner's mouse wheel).
void dragContentAt(const std::shared_ptr<Window>& window, Point location, Point delta, bool decelerate);

// The responder that typed text goes to: the key window's first responder, else the first one found in a visible
// window.
std::shared_ptr<Responder> firstResponder();
// Types into the first responder as the keyboard does, one character at a time (each through the should-change
// check); "\n" is the return key. False when no text input is first responder.
bool typeText(const std::string& text);
// Presses the delete key `count` times.
bool deleteBackward(int count = 1);
// Makes the responder first responder, which shows the keyboard (what a tap in a text field does).
bool showKeyboard(Responder& responder);
// Ends editing in every window, which hides the keyboard. False when a responder refused to resign.
bool hideKeyboard();

} // namespace platform::ui::drive
