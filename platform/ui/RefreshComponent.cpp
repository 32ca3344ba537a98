/*
 * Ties a refresh strip to the scroll view it is a subview of and carries its state and action.
 * Moving into a scroll view records the inset, starts observing and lets the subclass set up and
 * place the strip; moving out ends the tie. setState here just stores the state and asks for
 * layout, so the inset work and the call to runRefreshingAction belong to subclass overrides.
 */
#include "platform/ui/RefreshComponent.h"

#include "platform/ui/TableView.h"

namespace platform::ui {

RefreshComponent::~RefreshComponent() = default;

void RefreshComponent::beginRefreshing() { setState(RefreshState::Refreshing); }

void RefreshComponent::endRefreshing() { setState(RefreshState::Idle); }

void RefreshComponent::setState(RefreshState state) {
    state_ = state;
    setNeedsLayout();
}

void RefreshComponent::runRefreshingAction() {
    if (!action_) return;
    // The action may replace itself or release this strip.
    auto keep = shared_from_this();
    auto action = action_;
    action();
}

void RefreshComponent::willMoveToSuperview(View* newSuperview) {
    View::willMoveToSuperview(newSuperview);
    if (auto old = scrollView_.lock(); old && old.get() != newSuperview) {
        // The hook runs while scrollView() still gives the old view, so a subclass can take back
        // what it added.
        detaching(*old);
        old->removeScrollObserver(this);
        scrollView_.reset();
    }
}

void RefreshComponent::didMoveToSuperview() {
    View::didMoveToSuperview();
    auto sv = std::dynamic_pointer_cast<ScrollView>(superview());
    if (!sv || sv == scrollView_.lock()) return;
    scrollView_ = sv;
    // Read before attached, so an inset that a subclass adds there is not counted as the original.
    originalInset_ = sv->contentInset();
    setAutoresizingMask(AutoresizingFlexibleWidth);
    sv->addScrollObserver(std::static_pointer_cast<RefreshComponent>(shared_from_this()));
    attached(*sv);
    placeInScrollView(*sv);
}

void RefreshComponent::insertBehindContent(ScrollView& scrollView, const std::shared_ptr<RefreshComponent>& strip) {
    auto* table = dynamic_cast<TableView*>(&scrollView);
    const auto& background = table ? table->backgroundView() : nullptr;
    if (background && background->superview().get() == &scrollView)
        scrollView.insertSubviewAboveSubview(strip, background.get());
    else
        scrollView.insertSubview(strip, 0);
}

void RefreshComponent::layoutSubviews() {
    View::layoutSubviews();
    placeSubviews();
}

} // namespace platform::ui
