/*
 * Stores what one screen contributes to the bar and reports changes to the bar showing it. Setters
 * save the value and then call changed(), which marks the host for layout; nothing is drawn or
 * moved here, apart from taking out a replaced title view. The animated flags are ignored.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

void NavigationItem::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    changed();
}

void NavigationItem::setTitleView(const std::shared_ptr<View>& view) {
    if (titleView_ == view) return;
    // A title view replaced while shown leaves the bar.
    if (titleView_ && titleView_->superview() && titleView_->superview() == host()) titleView_->removeFromSuperview();
    titleView_ = view;
    changed();
}

void NavigationItem::setPrompt(const std::optional<std::string>& prompt) {
    prompt_ = prompt;
    changed();
}

void NavigationItem::setBackBarButtonItem(const std::shared_ptr<BarButtonItem>& item) {
    backBarButtonItem_ = item;
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool supplements) {
    leftItemsSupplementBackButton_ = supplements;
    changed();
}

// The setters skip nulls, so a null result means that there are no left items.
std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return leftItems_.empty() ? nullptr : leftItems_.front();
}

// Null clears the whole array rather than storing an empty entry.
void NavigationItem::setLeftBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated) {
    setLeftBarButtonItems(item ? std::vector<std::shared_ptr<BarButtonItem>>{item}
                               : std::vector<std::shared_ptr<BarButtonItem>>{},
                          animated);
}

void NavigationItem::setLeftBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool) {
    leftItems_.clear();
    for (auto& item : items)
        if (item) leftItems_.push_back(item);
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return rightItems_.empty() ? nullptr : rightItems_.front();
}

void NavigationItem::setRightBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated) {
    setRightBarButtonItems(item ? std::vector<std::shared_ptr<BarButtonItem>>{item}
                                : std::vector<std::shared_ptr<BarButtonItem>>{},
                           animated);
}

void NavigationItem::setRightBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool) {
    rightItems_.clear();
    for (auto& item : items)
        if (item) rightItems_.push_back(item);
    changed();
}

// Without a live host the new value simply waits in the item until a bar reads it.
void NavigationItem::changed() {
    if (auto host = host_.lock()) host->setNeedsLayout();
}

} // namespace platform::ui
