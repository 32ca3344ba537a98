#include "platform/ui/AlertView.h"

namespace platform::ui {

std::shared_ptr<AlertView> AlertView::create(const std::optional<std::string>& title,
                                             const std::optional<std::string>& message,
                                             const std::weak_ptr<AlertViewDelegate>& delegate,
                                             const std::optional<std::string>& cancelButtonTitle,
                                             std::initializer_list<std::string> otherButtonTitles) {
    auto alert = std::make_shared<AlertView>();
    alert->initWithFrame({});
    alert->title_ = title;
    alert->message_ = message;
    alert->delegate_ = delegate;
    if (cancelButtonTitle) alert->cancelIndex_ = alert->addButtonWithTitle(cancelButtonTitle);
    for (auto& other : otherButtonTitles) alert->addButtonWithTitle(other);
    return alert;
}

void AlertView::setMessage(const std::optional<std::string>& message) {
    message_ = message;
    refreshPanel();
}

void AlertView::show() {
    showInOwnWindow();
}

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
