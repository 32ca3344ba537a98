/*
 * Turns the touches a view receives into control events and runs the actions registered for them.
 * The touch handlers update the inside, highlighted and tracking state first and then send the
 * events, so actions see the new state. The overridable tracking hooks run beside this and decide
 * only whether further hooks are called, not whether events are sent.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace platform::ui {

namespace {
// How far outside its bounds a touch still counts as inside a control.
constexpr double kTouchSlop = 70;
} // namespace

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    stateDidChange();
    Layer::markChanged();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    stateDidChange();
    Layer::markChanged();
}

void Control::setHighlighted(bool highlighted) {
    // Moves set the highlight again each time; this return limits stateDidChange to real changes.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    stateDidChange();
    Layer::markChanged();
}

unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

// ---- target-action ----

void Control::addAction(Action action, uint64_t events, const void* target) {
    addEntry({std::move(action), events, target, {}});
}

void Control::addEntry(Entry entry) {
    // Entries from addAction have no key and are always appended, so the same action added twice
    // runs twice. A keyed entry with the same target and method gains the new event bits and keeps
    // its place in the order.
    if (!entry.key.empty()) {
        for (auto& e : actions_)
            if (e.target == entry.target && e.key == entry.key) {
                e.events |= entry.events;
                return;
            }
    }
    actions_.push_back(std::move(entry));
}

void Control::removeTarget(const void* target, uint64_t events) {
    for (auto& e : actions_)
        if (!target || e.target == target) e.events &= ~events;
    // An entry goes once its last bit is cleared: 0x1040 without 0x40 stays as 0x1000, and
    // removing 0x1000 as well erases it.
    std::erase_if(actions_, [](auto& e) { return e.events == 0; });
}

uint64_t Control::allControlEvents() const {
    uint64_t all = 0;
    for (auto& e : actions_) all |= e.events;
    return all;
}

std::vector<const void*> Control::allTargets() const {
    std::vector<const void*> out;
    // Targets come in the order first added; actions added without one show up as a single null.
    for (auto& e : actions_)
        if (std::find(out.begin(), out.end(), e.target) == out.end()) out.push_back(e.target);
    return out;
}

void Control::sendActionsForControlEvents(uint64_t events) { sendActionsForControlEvents(events, nullptr); }

void Control::sendActionsForControlEvents(uint64_t events, const Event* event) {
    // An action may release the last outside reference to this control, so it is held until the
    // loop ends.
    auto keep = shared_from_this();
    // Actions may add or remove targets while running, which would invalidate iteration over the
    // member. An entry removed during the send still runs this time.
    auto actions = actions_;
    for (auto& e : actions)
        if ((e.events & events) && e.action) e.action(*this, event);
}

// ---- tracking ----

bool Control::beginTrackingWithTouch(const Touch&, const Event*) { return true; }
bool Control::continueTrackingWithTouch(const Touch&, const Event*) { return true; }
void Control::endTrackingWithTouch(const Touch*, const Event*) {}
void Control::cancelTrackingWithEvent(const Event*) {}

bool Control::touchIsInside(const Touch& touch) const {
    // Negative insets widen the bounds: 100 by 40 at the origin reaches from -70 to 170 across and
    // from -70 to 110 down.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(touch.locationInView(this));
}

void Control::touchesBegan(const TouchSet& touches, const Event* event) {
    if (touches.empty()) return;
    auto keep = shared_from_this();
    const Touch& touch = *touches.front();
    touchInside_ = true;
    // A false result skips the later hooks, but highlighting and events go on.
    tracking_ = beginTrackingWithTouch(touch, event);
    setHighlighted(true);
    uint64_t events = ControlEventTouchDown;
    if (touch.tapCount() > 1) events |= ControlEventTouchDownRepeat;
    sendActionsForControlEvents(events, event);
}

void Control::touchesMoved(const TouchSet& touches, const Event* event) {
    if (touches.empty()) return;
    auto keep = shared_from_this();
    const Touch& touch = *touches.front();
    bool wasInside = touchInside_;
    touchInside_ = touchIsInside(touch);
    setHighlighted(touchInside_);
    if (tracking_) tracking_ = continueTrackingWithTouch(touch, event);
    uint64_t events = touchInside_ ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Enter and exit are added to the drag event, not sent in its place: moving from 60 to 80
    // points beyond the edge sends DragOutside with DragExit.
    if (wasInside != touchInside_) events |= touchInside_ ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendActionsForControlEvents(events, event);
}

void Control::touchesEnded(const TouchSet& touches, const Event* event) {
    if (touches.empty()) return;
    auto keep = shared_from_this();
    const Touch& touch = *touches.front();
    touchInside_ = touchIsInside(touch);
    setHighlighted(false);
    if (tracking_) endTrackingWithTouch(&touch, event);
    tracking_ = false;
    uint64_t events = touchInside_ ? ControlEventTouchUpInside : ControlEventTouchUpOutside;
    sendActionsForControlEvents(events, event);
    // Cleared after the send, so actions can still read where the touch ended.
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet&, const Event* event) {
    auto keep = shared_from_this();
    setHighlighted(false);
    if (tracking_) cancelTrackingWithEvent(event);
    tracking_ = false;
    touchInside_ = false;
    sendActionsForControlEvents(ControlEventTouchCancel, event);
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
    // Answering before View::hitTest keeps subviews of a disabled control from being hit as well.
    if (!enabled_) return nullptr;
    return View::hitTest(point, event);
}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    // The control's own tap wins over a single tap on an ancestor, as on the phone.
    if (auto tap = dynamic_cast<TapGestureRecognizer*>(&recognizer)) {
        // Recognisers on the control itself, and those needing more taps or touches, go on to the
        // base rule.
        if (tap->view().get() != this && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1)
            return false;
    }
    return View::gestureRecognizerShouldBegin(recognizer);
}

} // namespace platform::ui
