#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace platform::ui {

// Control events (flags, the toolkit's values).
enum ControlEvents : uint64_t {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchDragEnter = 1 << 4,
    ControlEventTouchDragExit = 1 << 5,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventPrimaryActionTriggered = 1 << 13,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllTouchEvents = 0x00000FFF,
    ControlEventAllEditingEvents = 0x000F0000,
    ControlEventAllEvents = 0xFFFFFFFF,
};

// Control states (flags, the toolkit's values); normal is none of them.
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
    ControlStateFocused = 1 << 3,
};

enum class ContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class ContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

// A view that turns touches into events with target-action: touch down, drag inside/outside (a touch counts
// as inside up to 70 points outside the bounds), up inside/outside, cancel, value changed and the editing
// events of text fields. It keeps the highlighted, selected and enabled states; a disabled control takes no
// touches, and a single-tap recogniser on an ancestor does not take a tap from it.
class Control : public View {
    APP_OBJECT(Control, View, "UIControl")

public:
    using Action = std::function<void(Control& sender, const Event* event)>;

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool selected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool highlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);
    bool tracking() const { return tracking_; }
    bool touchInside() const { return touchInside_; }

    // Target-action. Actions run in the order added; a target given as a shared_ptr is held weakly, and the same
    // target and method added twice for an event run once.
    void addAction(Action action, uint64_t events, const void* target = nullptr);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), uint64_t events);
    template <class T, class S>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(S&), uint64_t events);
    template <class T, class S>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(S&, const Event*), uint64_t events);
    // Removes the target's actions for the events (a null target: every action for them).
    void removeTarget(const void* target, uint64_t events);
    uint64_t allControlEvents() const;
    std::vector<const void*> allTargets() const;
    void sendActionsForControlEvents(uint64_t events);
    // Sends with the event that caused it (what touch tracking uses).
    void sendActionsForControlEvents(uint64_t events, const Event* event);

    // Tracking, overridable as in the toolkit; returning false from begin or continue stops tracking.
    virtual bool beginTrackingWithTouch(const Touch& touch, const Event* event);
    virtual bool continueTrackingWithTouch(const Touch& touch, const Event* event);
    virtual void endTrackingWithTouch(const Touch* touch, const Event* event);
    virtual void cancelTrackingWithEvent(const Event* event);

    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    std::shared_ptr<View> hitTest(Point point, const Event* event) override;
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

protected:
    Control() = default;

    // After enabled, selected or highlighted changed: subclasses show the new state.
    virtual void stateDidChange() {}

private:
    struct Entry {
        Action action;
        uint64_t events = 0;
        const void* target = nullptr;
        std::string key;
    };
    void addEntry(Entry entry);
    bool touchIsInside(const Touch& touch) const;
    template <class M>
    static std::string keyOf(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    std::vector<Entry> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
};

template <class T>
void Control::addTarget(const std::shared_ptr<T>& target, void (T::*method)(), uint64_t events) {
    std::weak_ptr<T> weak = target;
    addEntry({[weak, method](Control&, const Event*) {
                  if (auto t = weak.lock()) (t.get()->*method)();
              },
              events, target.get(), keyOf(method)});
}

template <class T, class S>
void Control::addTarget(const std::shared_ptr<T>& target, void (T::*method)(S&), uint64_t events) {
    std::weak_ptr<T> weak = target;
    addEntry({[weak, method](Control& sender, const Event*) {
                  auto t = weak.lock();
                  if (!t) return;
                  if (auto typed = dynamic_cast<S*>(&sender)) (t.get()->*method)(*typed);
              },
              events, target.get(), keyOf(method)});
}

template <class T, class S>
void Control::addTarget(const std::shared_ptr<T>& target, void (T::*method)(S&, const Event*), uint64_t events) {
    std::weak_ptr<T> weak = target;
    addEntry({[weak, method](Control& sender, const Event* event) {
                  auto t = weak.lock();
                  if (!t) return;
                  if (auto typed = dynamic_cast<S*>(&sender)) (t.get()->*method)(*typed, event);
              },
              events, target.get(), keyOf(method)});
}

} // namespace platform::ui
