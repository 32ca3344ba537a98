/*
 * Adds a message and a delegate to the system alert base class. The notify overrides pass the
 * base's events on to the delegate, which is held weakly: each call locks it for its duration and
 * does nothing once it is gone.
 */
#include "platform/ui/AlertView.h"

namespace platform::ui {

void AlertView::init(const std::optional<std::string>& title, const std::optional<std::string>& message,
                     const std::weak_ptr<AlertViewDelegate>& delegate,
                     const std::optional<std::string>& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles) {
    initWithFrame({});
    title_ = title;
    message_ = message;
    delegate_ = delegate;
    // Added before the others so that it takes index 0; without a cancel title the others start at
    // 0.
    if (cancelButtonTitle) cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
    for (auto& other : otherButtonTitles) addButtonWithTitle(other);
}

void AlertView::setMessage(const std::optional<std::string>& message) {
    message_ = message;
    // The panel gets its text through panelMessage, so the new message must be stored first.
    refreshPanel();
}

void AlertView::show() { showInOwnWindow(); }

void AlertView::notifyWillPresent() {
    if (auto d = delegate()) d->willPresentAlertView(*this);
}

void AlertView::notifyDidPresent() {
    if (auto d = delegate()) d->didPresentAlertView(*this);
}

void AlertView::notifyClicked(int64_t index) {
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::notifyWillDismiss(int64_t index) {
    if (auto d = delegate()) d->alertViewWillDismissWithButtonIndex(*this, index);
}

void AlertView::notifyDidDismiss(int64_t index) {
    if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

} // namespace platform::ui
