/*
 * Stores what a tab shows and fills gaps from fallbacks: the plain image for a missing selected
 * one, and a launch-wide shared item for missing title attributes. The setters here store the
 * value and then call itemDidChange.
 */
#include "platform/ui/TabBarItem.h"

#include "platform/core/LaunchScope.h"
#include "platform/graphics/AttributedString.h"

namespace platform::ui {

namespace {
// The launch's shared defaults of every tab bar item.
struct TabBarItemAppearance {
    std::shared_ptr<TabBarItem> item = TabBarItem::create();
};
} // namespace

void TabBarItem::init(const std::optional<std::string>& title, const std::shared_ptr<Image>& image,
                      const std::shared_ptr<Image>& selectedImage) {
    setTitle(title);
    setImage(image);
    selectedImage_ = selectedImage;
}

void TabBarItem::init(const std::optional<std::string>& title, const std::shared_ptr<Image>& image, int64_t tag) {
    // Two arguments pick the overload above with its default, so no selected image is set and the
    // plain one serves both states.
    init(title, image);
    setTag(tag);
}

TabBarItem& TabBarItem::appearance() { return *LaunchScope::shared<TabBarItemAppearance>()->item; }

std::shared_ptr<Image> TabBarItem::selectedImage() const { return selectedImage_ ? selectedImage_ : image(); }

void TabBarItem::setSelectedImage(const std::shared_ptr<Image>& image) {
    selectedImage_ = image;
    itemDidChange();
}

void TabBarItem::setBadgeValue(const std::optional<std::string>& badge) {
    badgeValue_ = badge;
    itemDidChange();
}

void TabBarItem::setTitlePositionAdjustment(const Offset& offset) {
    titlePositionAdjustment_ = offset;
    itemDidChange();
}

std::shared_ptr<const TextAttributes> TabBarItem::titleTextAttributesForState(unsigned state) const {
    // The fallback works per state: an item with only normal attributes still takes its selected
    // ones from the shared item.
    if (auto own = BarItem::titleTextAttributesForState(state)) return own;
    const TabBarItem& shared = appearance();
    // The shared item has just been asked through its own lookup, so there is nothing further to
    // fall back on.
    if (this == &shared) return nullptr;
    return shared.BarItem::titleTextAttributesForState(state);
}

} // namespace platform::ui
