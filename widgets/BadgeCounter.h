#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class Label;
class View;
} // namespace platform::ui

// The badge view with a count: an orange circle with a white count, laid over the top-right corner of another
// view (the message buttons and rows). The circle and its label are subviews of that view, brought to the
// front; the counter itself is held by the screen. A count of 0 hides both; a count of more digits widens the
// circle about its centre.
class BadgeCounter : public platform::Object {
    APP_OBJECT(BadgeCounter, platform::Object)

public:
    // The circle's size and place: 34 points, two thirds of it over the view's right edge, a third above its top.
    static constexpr double kCircleSize = 34;

    const std::shared_ptr<platform::ui::View>& circle() const { return circle_; }
    const std::shared_ptr<platform::ui::Label>& countLabel() const { return countLabel_; }
    std::shared_ptr<platform::ui::View> view() const { return view_.lock(); }

    int64_t count() const { return count_; }
    // A negative count counts as 0.
    void setCount(int64_t count);
    // The number of digits of the count less one (0 for counts below 10).
    int orderOfMagnitude() const { return orderOfMagnitude_; }

    // Places the circle (and its label) at the frame, which becomes the base the circle widens from, and gives the
    // count the skin's badge font.
    void setCircleAtFrame(const platform::Rect& frame);
    // Scales the circle about its centre.
    void scaleCircleSizeBy(double factor);
    // Moves the circle.
    void moveCircleByX(double dx, double dy);
    void setCountLabelFont(const platform::Font& font);
    // The circle's frame as placed, before any widening.
    const platform::Rect& baseFrame() const { return baseFrame_; }
    const platform::Point& initialCenter() const { return initialCenter_; }

protected:
    BadgeCounter() = default;
    // Attaches to the view with the count.
    void init(const std::shared_ptr<platform::ui::View>& view, int64_t count = 0);

private:
    void update();
    void placeAt(const platform::Rect& frame);
    void placeCircle();

    std::weak_ptr<platform::ui::View> view_;
    std::shared_ptr<platform::ui::View> circle_;
    std::shared_ptr<platform::ui::Label> countLabel_;
    int64_t count_ = 0;
    int orderOfMagnitude_ = 0;
    platform::Rect baseFrame_;
    platform::Point initialCenter_;
};
