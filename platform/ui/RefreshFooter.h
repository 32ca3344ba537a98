#pragma once

#include "platform/ui/RefreshComponent.h"

#include <map>
#include <memory>
#include <string>

namespace platform::ui {

class Label;

// What the two load-more footers share: a 44-point strip below the content with a state text per state, and the
// no-more-data state, in which it shows that all has been loaded and no longer refreshes until it is reset.
class RefreshFooter : public RefreshComponent {
    APP_OBJECT(RefreshFooter, RefreshComponent)

public:
    static constexpr double kHeight = 44;

    void initWithFrame(const Rect& frame) override;

    // Puts the footer at the bottom of the scroll view in place of the one it had.
    static void attach(ScrollView& scrollView, const std::shared_ptr<RefreshFooter>& footer);
    // The footer attached to the scroll view, or none.
    static std::shared_ptr<RefreshFooter> of(const ScrollView& scrollView);

    void setTitle(const std::string& title, RefreshState state);
    std::string title(RefreshState state) const;
    const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }

    // Hidden while its table has no rows, shown again when rows come (looked at as the table's content changes).
    bool automaticallyHidden() const { return automaticallyHidden_; }
    void setAutomaticallyHidden(bool hides);

    // Ends refreshing (if it was) in the no-more-data state.
    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    // Back to idle from the no-more-data state.
    void resetNoMoreData() {
        if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
    }

protected:
    RefreshFooter() = default;

    void setState(RefreshState state) override;
    void placeSubviews() override;
    void attached(ScrollView& scrollView) override;
    void scrollViewContentSizeDidChange(ScrollView& scrollView) override;

private:
    void updateText();
    void hideWhenEmpty(ScrollView& scrollView);

    std::shared_ptr<Label> stateLabel_;
    std::map<RefreshState, std::string> titles_;
    bool automaticallyHidden_ = false;
};

} // namespace platform::ui
