#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class Event;
class GestureRecognizerDelegate;
class Touch;
class View;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// The toolkit's recogniser states; a discrete gesture goes from possible straight to recognized (= ended).
enum class GestureRecognizerState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };
constexpr GestureRecognizerState kGestureRecognized = GestureRecognizerState::Ended;

// Watches the touches of its view (and the view's subviews) before the views get them, and turns them into a
// gesture. When it recognises, other recognisers on the same touches fail (unless a delegate lets both run), and
// with cancelsTouchesInView the touched views get touchesCancelled instead of the rest of the touches. Subclasses
// read the touches in the touches... methods and move the state with setState.
class GestureRecognizer : public Object {
    APP_OBJECT(GestureRecognizer, Object, "UIGestureRecognizer")

public:
    using State = GestureRecognizerState;
    using Action = std::function<void(GestureRecognizer& recognizer)>;

    ~GestureRecognizer() override;

    // Actions run on every state change to began, changed, ended (recognized) and cancelled. The target names
    // the action for removeTarget; a target given as a shared_ptr is held weakly.
    void addAction(Action action, const void* target = nullptr);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)());
    template <class T, class R>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(R&));
    void removeTarget(const void* target); // null: every action

    State state() const { return state_; }
    // Moves the state; the transitions out of possible ask shouldBegin, wait for required failures and stop the
    // other recognisers on the same touches.
    void setState(State state);
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool enabled() const { return enabled_; }
    // Disabling a recogniser in the middle of a gesture cancels it.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }
    // This recogniser waits until the other fails, and fails when the other recognises.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // The centroid of the touches (the last locations of touches that have ended).
    Point locationInView(const View* view) const;
    size_t numberOfTouches() const;
    Point locationOfTouch(size_t index, const View* view) const;

    // Touches, as the window hands them over before the views see them.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to the possible state after a gesture; subclasses clear what they tracked.
    virtual void reset() {}

    // Passkey (see Clock.h): the touch dispatcher hands recognisers their touches and settles them among themselves.
    class TouchDispatcherKey {
        friend class TouchDispatcher;
        TouchDispatcherKey() = default;
    };
    // Waiting for other recognisers to fail before taking the state it asked for.
    bool isPending(TouchDispatcherKey) const { return pending_; }
    void addTouch(TouchDispatcherKey, const std::shared_ptr<Touch>& touch) { touches_.push_back(touch); }
    const TouchSet& touches(TouchDispatcherKey) const { return touches_; }
    // This recogniser recognised: the others on its touches fail, unless one of them may recognise with it.
    void failOthersSharingTouches(TouchDispatcherKey);
    // Fails this recogniser when it waits for the other to fail (the other recognised instead).
    void failIfWaitingFor(TouchDispatcherKey, const GestureRecognizer& other);
    // Takes the state it asked for once none of the recognisers it waits for can still recognise.
    void applyPendingIfReady(TouchDispatcherKey);
    // Back to possible after a finished gesture, without actions, forgetting the touches.
    void resetAfterGesture(TouchDispatcherKey);

    // Passkey (see Clock.h): a view attaches the recognisers added to it.
    class ViewKey {
        friend class View;
        ViewKey() = default;
    };
    void setView(ViewKey, const std::shared_ptr<View>& view) { view_ = view; }

protected:
    GestureRecognizer();
    // create(action, target): a recogniser that runs the action (named by the target) on its state changes.
    void init(Action action = {}, const void* target = nullptr) {
        if (action) addAction(std::move(action), target);
    }

    // Touches still on the screen.
    TouchSet activeTouches() const;
    const TouchSet& trackedTouches() const { return touches_; }

private:
    struct Entry {
        Action action;
        const void* target = nullptr;
        std::string key;
    };
    void addEntry(Entry entry);
    void sendActions();
    bool shouldBegin();
    bool blockedByOther() const;
    bool waitingForFailures() const;
    void applyPending();
    std::vector<std::shared_ptr<GestureRecognizer>> sharingTouches() const;
    bool canRecognizeWith(GestureRecognizer& other);

    State state_ = State::Possible;
    std::weak_ptr<View> view_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<Entry> actions_;
    std::vector<std::weak_ptr<GestureRecognizer>> failureRequirements_;
    TouchSet touches_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
    bool pending_ = false;
    State pendingState_ = State::Possible;
};

template <class T>
void GestureRecognizer::addTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target;
    std::string key(sizeof(method), '\0');
    std::memcpy(key.data(), &method, sizeof(method));
    addEntry({[weak, method](GestureRecognizer&) {
                  if (auto t = weak.lock()) (t.get()->*method)();
              },
              target.get(), key});
}

template <class T, class R>
void GestureRecognizer::addTarget(const std::shared_ptr<T>& target, void (T::*method)(R&)) {
    std::weak_ptr<T> weak = target;
    std::string key(sizeof(method), '\0');
    std::memcpy(key.data(), &method, sizeof(method));
    addEntry({[weak, method](GestureRecognizer& r) {
                  auto t = weak.lock();
                  if (!t) return;
                  if (auto typed = dynamic_cast<R*>(&r)) (t.get()->*method)(*typed);
              },
              target.get(), key});
}

} // namespace platform::ui
