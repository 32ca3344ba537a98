/*
 * Builds bar items, stores changes to them and sends their taps to the app. The factories set up a
 * fresh item that has no host yet; later changes go through setters that save the value and call
 * itemDidChange() so the host bar lays out again. A tap arrives in sendAction(), which runs the
 * stored callback with the item as sender.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/View.h"

namespace platform::ui {

std::shared_ptr<BarButtonItem> BarButtonItem::createWithTitle(const std::optional<std::string>& title,
                                                              BarButtonItemStyle style, Action action) {
    auto item = alloc();
    item->setTitle(title);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithImage(const std::shared_ptr<Image>& image,
                                                              BarButtonItemStyle style, Action action) {
    auto item = alloc();
    item->setImage(image);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithCustomView(const std::shared_ptr<View>& view) {
    auto item = alloc();
    item->customView_ = view;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithBarButtonSystemItem(BarButtonSystemItem systemItem,
                                                                            Action action) {
    auto item = alloc();
    item->systemItem_ = systemItem;
    item->action_ = std::move(action);
    // Of the system items, only Done changes the style; the others keep the Plain default.
    if (systemItem == BarButtonSystemItem::Done) item->style_ = BarButtonItemStyle::Done;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = createWithBarButtonSystemItem(BarButtonSystemItem::FixedSpace);
    item->width_ = width;
    return item;
}

// For an item that is not a system item the optional is empty and equals neither value, so the
// result is false.
bool BarButtonItem::isSpace() const {
    return systemItem_ == BarButtonSystemItem::FixedSpace || systemItem_ == BarButtonSystemItem::FlexibleSpace;
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
    style_ = style;
    itemDidChange();
}

void BarButtonItem::setWidth(double width) {
    width_ = width;
    itemDidChange();
}

void BarButtonItem::setCustomView(const std::shared_ptr<View>& view) {
    customView_ = view;
    itemDidChange();
}

void BarButtonItem::setTintColor(const std::optional<Color>& color) {
    tintColor_ = color;
    itemDidChange();
}

void BarButtonItem::sendAction() {
    if (!enabled() || !action_) return;
    // The action may release the last other reference to this item or replace action_, so both the
    // item and a copy of the callback are held until the call returns.
    auto keep = shared_from_this();
    auto action = action_;
    action(*this);
}

} // namespace platform::ui
