#pragma once

#include "platform/ui/RefreshFooter.h"

namespace platform::ui {

class GestureRecognizer;

// The load-more footer that refreshes by itself: it sits right after the content, in 44 points of bottom inset it
// adds to its scroll view while shown, and begins refreshing when scrolling brings it whole into view (or, when
// the content does not fill the view, when a drag ends). Hidden, it gives the inset back and stays idle.
class RefreshAutoFooter : public RefreshFooter {
    APP_OBJECT(RefreshAutoFooter, RefreshFooter)

public:
    void setHidden(bool hidden) override;
    void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;

protected:
    RefreshAutoFooter() = default;

    void setState(RefreshState state) override;
    void placeInScrollView(ScrollView& scrollView) override;
    void attached(ScrollView& scrollView) override;
    void detaching(ScrollView& scrollView) override;

private:
    void dragDidEnd(ScrollView& scrollView);
    void addBottomInset(ScrollView& scrollView, double delta);

    double lastOffsetY_ = 0;
};

} // namespace platform::ui
