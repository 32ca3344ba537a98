#include "platform/ui/PageControl.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr double kDot = 7;
constexpr double kGap = 9;
constexpr double kHeight = 37;
} // namespace

void PageControl::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    // Drawn for the bounds: a new size draws it anew.
    layer()->setNeedsDisplayOnBoundsChange(true);
}

void PageControl::setNumberOfPages(int64_t pages) {
    numberOfPages_ = std::max<int64_t>(0, pages);
    setCurrentPage(currentPage_);
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int64_t page) {
    currentPage_ = std::clamp<int64_t>(page, 0, std::max<int64_t>(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const std::optional<Color>& color) {
    pageTint_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const std::optional<Color>& color) {
    currentTint_ = color;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int64_t pages) {
    if (pages <= 0) return {0, kHeight};
    return {pages * kDot + (pages - 1) * kGap, kHeight};
}

Size PageControl::sizeThatFits(Size) const { return sizeForNumberOfPages(numberOfPages_); }

void PageControl::endTrackingWithTouch(const Touch* touch, const Event* event) {
    Control::endTrackingWithTouch(touch, event);
    if (!touch || !touchInside() || numberOfPages_ == 0) return;
    bool left = touch->locationInView(this).x < bounds().midX();
    int64_t before = currentPage_;
    setCurrentPage(currentPage_ + (left ? -1 : 1));
    if (currentPage_ != before) sendActionsForControlEvents(ControlEventValueChanged, event);
}

void PageControl::drawRect(const Rect&) {
    GraphicsContext* c = GraphicsContext::current();
    if (!c || numberOfPages_ == 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) return;
    Rect b = bounds();
    Size all = sizeForNumberOfPages(numberOfPages_);
    double x = b.midX() - all.width / 2, y = b.midY() - kDot / 2;
    for (int64_t i = 0; i < numberOfPages_; ++i) {
        bool current = i == currentPage_;
        c->setFillColor(current ? currentTint_.value_or(Color::whiteColor())
                                : pageTint_.value_or(Color::whiteColor().withAlpha(0.2)));
        c->fillEllipse(Rect(x + i * (kDot + kGap), y, kDot, kDot));
    }
}

} // namespace platform::ui
