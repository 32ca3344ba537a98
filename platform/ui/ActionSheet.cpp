/*
 * Extends the system alert with a destructive button, a delegate of its own and the view it was
 * shown from. Buttons are told apart by index, and -1 stands for none. The notify overrides pass
 * the sheet's events to the delegate, which is held weakly and locked for each call, so nothing is
 * reported once it has gone.
 */
#include "platform/ui/ActionSheet.h"

namespace platform::ui {

void ActionSheet::init(const std::optional<std::string>& title, const std::weak_ptr<ActionSheetDelegate>& delegate,
                       const std::optional<std::string>& cancelButtonTitle,
                       const std::optional<std::string>& destructiveButtonTitle,
                       const std::vector<std::string>& otherButtonTitles) {
    initWithFrame({});
    title_ = title;
    delegate_ = delegate;
    // The order of these steps fixes the indices: a destructive title, two others and a cancel
    // title get 0, 1, 2 and 3. Without a destructive title the others start at 0.
    if (destructiveButtonTitle) destructiveIndex_ = addButtonWithTitle(destructiveButtonTitle);
    for (auto& other : otherButtonTitles) addButtonWithTitle(other);
    if (cancelButtonTitle) cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
}

void ActionSheet::setDestructiveButtonIndex(int64_t index) {
    // Checked against the buttons present now, so add the button first: with three buttons, index
    // 3 becomes -1.
    destructiveIndex_ = (index >= 0 && index < numberOfButtons()) ? index : -1;
    refreshPanel();
}

int64_t ActionSheet::firstOtherButtonIndex() const {
    for (int64_t i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    return -1;
}

AlertPanelView::ButtonKind ActionSheet::kindOfButton(int64_t index) const {
    // Tested before the base class, so destructive wins if the index has another role too.
    if (index == destructiveIndex_) return AlertPanelView::ButtonKind::Destructive;
    return SystemAlertView::kindOfButton(index);
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
    // Held weakly, so the sheet does not keep the view alive.
    shownFrom_ = view;
    showInOwnWindow();
}

void ActionSheet::showFromTabBar(const std::shared_ptr<View>& tabBar) { showInView(tabBar); }
void ActionSheet::showFromToolbar(const std::shared_ptr<View>& toolbar) { showInView(toolbar); }

void ActionSheet::notifyWillPresent() {
    if (auto d = delegate()) d->willPresentActionSheet(*this);
}

void ActionSheet::notifyDidPresent() {
    if (auto d = delegate()) d->didPresentActionSheet(*this);
}

void ActionSheet::notifyClicked(int64_t index) {
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::notifyWillDismiss(int64_t index) {
    if (auto d = delegate()) d->actionSheetWillDismissWithButtonIndex(*this, index);
}

void ActionSheet::notifyDidDismiss(int64_t index) {
    if (auto d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

} // namespace platform::ui
