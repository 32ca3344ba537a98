#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::ui {

class View;

// The app-wide swipe back of the navigation controllers: with gesture type 1, a finger put down at the left screen
// edge and dragged to the right pops the top screen of the stack it is on. Any other type leaves it off (the
// default). A screen's view may carry a switch that keeps the swipe off while that screen is on top. One per
// launch; main thread only.
class SwipeBackGesture : public Object {
    APP_OBJECT(SwipeBackGesture, Object)

public:
    static constexpr int64_t kGestureTypeNone = 0;
    static constexpr int64_t kGestureTypeLeftEdge = 1;
    // How far from the left screen edge a finger may come down and still start a swipe back.
    static constexpr double kEdgeWidth = 20;
    // A swipe that ends past this share of the screen's width, or moving right faster than kPopVelocity points a
    // second, pops; a shorter, slower one puts the screen back.
    static constexpr double kPopFraction = 0.5;
    static constexpr double kPopVelocity = 300;

    static std::shared_ptr<SwipeBackGesture> shared();

    int64_t gestureType() const { return gestureType_; }
    void setGestureType(int64_t type) { gestureType_ = type; }
    bool leftEdgeEnabled() const { return gestureType_ == kGestureTypeLeftEdge; }

    // The per-view switch; a view that goes away takes its switch with it.
    void setPopDisabled(View& view, bool disabled);
    bool popDisabled(const View& view) const;

protected:
    SwipeBackGesture() = default;

private:
    int64_t gestureType_ = kGestureTypeNone;
    std::vector<std::weak_ptr<View>> popDisabledViews_;
};

} // namespace platform::ui
