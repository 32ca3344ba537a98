/*
 * Holds what a bar item shows and passes changes on to its bar. Each setter here saves the value
 * before calling itemDidChange(), which asks the host for a layout.
 */
#include "platform/ui/BarItem.h"

#include "platform/graphics/AttributedString.h"
#include "platform/ui/View.h"

namespace platform::ui {

void BarItem::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    itemDidChange();
}

void BarItem::setImage(const std::shared_ptr<Image>& image) {
    image_ = image;
    itemDidChange();
}

void BarItem::setImageInsets(const EdgeInsets& insets) {
    imageInsets_ = insets;
    itemDidChange();
}

void BarItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    itemDidChange();
}

void BarItem::setTitleTextAttributes(const TextAttributes& attributes, unsigned state) {
    auto stored = std::make_shared<const TextAttributes>(attributes);
    // A second set for the same state replaces the entry, so each state has at most one.
    for (auto& entry : titleAttributes_) {
        if (entry.first == state) {
            entry.second = stored;
            itemDidChange();
            return;
        }
    }
    titleAttributes_.emplace_back(state, stored);
    itemDidChange();
}

std::shared_ptr<const TextAttributes> BarItem::titleTextAttributesForState(unsigned state) const {
    for (auto& entry : titleAttributes_)
        if (entry.first == state) return entry.second;
    // States match exactly; there is no fallback to the normal state's attributes.
    return nullptr;
}

void BarItem::itemDidChange() {
    // The host is held weakly, so without a living bar nothing is told.
    if (auto host = host_.lock()) host->setNeedsLayout();
}

} // namespace platform::ui
