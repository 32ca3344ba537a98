#pragma once

#include "platform/ui/Control.h"

#include <optional>

namespace platform::ui {

// A row of dots, one per page, the current one lit. A tap on the left or right half moves one page that way
// and sends value changed.
class PageControl : public Control {
    APP_OBJECT(PageControl, Control, "UIPageControl")

public:
    int64_t numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int64_t pages);
    // Clamped to the pages.
    int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(int64_t page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    const std::optional<Color>& pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(const std::optional<Color>& color);
    const std::optional<Color>& currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(const std::optional<Color>& color);

    // 7-point dots 9 points apart, 37 points high.
    static Size sizeForNumberOfPages(int64_t pages);
    Size sizeThatFits(Size size) const override;
    void endTrackingWithTouch(const Touch* touch, const Event* event) override;
    void drawRect(const Rect& rect) override;

    void initWithFrame(const Rect& frame) override;

protected:
    PageControl() = default;

private:
    int64_t numberOfPages_ = 0;
    int64_t currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> pageTint_;
    std::optional<Color> currentTint_;
};

} // namespace platform::ui
