#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace platform::ui {

enum class RefreshState { Idle = 1, Pulling = 2, Refreshing = 3, NoMoreData = 5 };

// The common part of a pull-to-refresh header and the load-more footers: a strip attached to a scroll view (as
// its subview, outside the content) that follows the view's offset, goes from idle to pulling and refreshing,
// and runs its refreshing action once refreshing has begun. The owner ends refreshing when its load is done.
// Main thread only.
class RefreshComponent : public View, public ScrollViewObserver {
    APP_OBJECT(RefreshComponent, View)

public:
    using Action = std::function<void()>;
    // How long the strip takes to open and to close.
    static constexpr double kOpenDuration = 0.25;
    static constexpr double kCloseDuration = 0.4;

    ~RefreshComponent() override;

    // The action run when refreshing begins; a target is held weakly.
    void setRefreshingAction(Action action) { action_ = std::move(action); }
    template <class T>
    void setRefreshingTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
        std::weak_ptr<T> weak = target;
        action_ = [weak, method] {
            if (auto t = weak.lock()) (t.get()->*method)();
        };
    }

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    void beginRefreshing();
    void endRefreshing();
    // How far the strip has been pulled into view, 1 when it shows whole.
    double pullingPercent() const { return pullingPercent_; }

    // The scroll view the strip is attached to, while it is.
    std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }

    void willMoveToSuperview(View* newSuperview) override;
    void didMoveToSuperview() override;
    void layoutSubviews() override;

protected:
    RefreshComponent() = default;

    // Moves to the state; subclasses do their part and call the base first. Nothing happens for the same state.
    virtual void setState(RefreshState state);
    virtual void setPullingPercent(double percent) { pullingPercent_ = percent; }
    // Places the strip in its scroll view and lays out its parts.
    virtual void placeInScrollView(ScrollView& /*scrollView*/) {}
    virtual void placeSubviews() {}
    virtual void attached(ScrollView& /*scrollView*/) {}
    virtual void detaching(ScrollView& /*scrollView*/) {}

    void scrollViewContentSizeDidChange(ScrollView& scrollView) override { placeInScrollView(scrollView); }
    // Puts the strip behind the content, but above a table's background view, which would cover it.
    static void insertBehindContent(ScrollView& scrollView, const std::shared_ptr<RefreshComponent>& strip);
    // Runs the action now (the open animation's completion or a posted task calls it).
    void runRefreshingAction();

    // The scroll view's insets outside refreshing, to go back to.
    EdgeInsets originalInset_;

private:
    RefreshState state_ = RefreshState::Idle;
    double pullingPercent_ = 0;
    Action action_;
    std::weak_ptr<ScrollView> scrollView_;
};

} // namespace platform::ui
