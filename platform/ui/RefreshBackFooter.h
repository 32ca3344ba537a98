#pragma once

#include "platform/ui/RefreshFooter.h"

namespace platform::ui {

// The load-more footer revealed by pulling past the end of the content: it sits below the content (or below the
// view's bottom edge when the content is shorter), turns to pulling once dragged whole into view, and opens and
// refreshes when let go there.
class RefreshBackFooter : public RefreshFooter {
    APP_OBJECT(RefreshBackFooter, RefreshFooter)

public:
    void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;

protected:
    RefreshBackFooter() = default;

    void setState(RefreshState state) override;
    void placeInScrollView(ScrollView& scrollView) override;

private:
    // How far the content reaches past the view's visible height (negative when it is shorter).
    double contentOverflow(const ScrollView& scrollView) const;
    // The offset at which the footer begins to show.
    double happenOffsetY(const ScrollView& scrollView) const;

    double lastBottomDelta_ = 0;
};

} // namespace platform::ui
