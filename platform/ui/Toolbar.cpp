/*
 * Lays out bar button items from left to right over a background view. Setters store state, then
 * restyle the background or request a layout; the views for items are found or made, measured,
 * placed and attached in layoutSubviews. That pass reuses the button made earlier for an item and
 * records the views it placed, the list viewForItem searches. initWithFrame has to run before the
 * first layout, which needs the background.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/BarBackgroundView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationButton.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

Toolbar::Toolbar() = default;
Toolbar::~Toolbar() = default;

void Toolbar::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    if (background_) return;
    background_ = BarBackgroundView::create();
    insertSubview(background_, 0);
    updateBackground();
}

void Toolbar::setItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool) {
    items_.clear();
    auto self = std::static_pointer_cast<View>(shared_from_this());
    for (auto& item : items) {
        if (!item) continue;
        item->setHost(self);
        items_.push_back(item);
    }
    setNeedsLayout();
}

void Toolbar::setBarStyle(BarStyle style) {
    look_.barStyle = style;
    updateBackground();
}

void Toolbar::setTranslucent(bool translucent) {
    look_.translucent = translucent;
    updateBackground();
}

void Toolbar::setBarTintColor(const std::optional<Color>& color) {
    look_.barTintColor = color;
    updateBackground();
}

void Toolbar::setBackgroundImage(const std::shared_ptr<Image>& image, BarMetrics metrics) {
    look_.setBackgroundImage(image, metrics);
    updateBackground();
}

void Toolbar::setShadowImage(const std::shared_ptr<Image>& image) {
    look_.shadowImage = image;
    updateBackground();
    // The shadow's height sets how far the background rises above the bar, and layout applies it.
    setNeedsLayout();
}

void Toolbar::updateBackground() {
    if (background_) look_.applyTo(*background_, true);
}

// Searches the views of the last layout, so an item added since then is not found until the next
// one.
std::shared_ptr<View> Toolbar::viewForItem(const BarButtonItem& item) const {
    for (auto& view : itemViews_) {
        if (item.customView() == view) return view;
        auto button = std::dynamic_pointer_cast<NavigationButton>(view);
        if (button && button->item().get() == &item) return view;
    }
    return nullptr;
}

Size Toolbar::sizeThatFits(Size size) const { return {size.width, kHeight}; }

void Toolbar::layoutSubviews() {
    Rect b = bounds();
    double width = b.size.width, height = b.size.height;
    double line = background_->shadowHeight();
    // The background reaches above the bar by the shadow's height: a bar 44 high with a shadow of
    // 1 gives y -1 and height 45.
    background_->setFrame(Rect(0, -line, width, height + line));

    // First the sizes, then the room the flexible spaces share.
    struct Placed {
        std::shared_ptr<BarButtonItem> item;
        std::shared_ptr<View> view;
        double width = 0;
        bool flexible = false;
    };
    std::vector<Placed> placed;
    double used = 0;
    int flexibles = 0;
    for (auto& item : items_) {
        Placed p{item, nullptr, 0, false};
        // Spaces are tested first and keep a null view, by which the placing loop tells them from
        // items that show something.
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            p.flexible = true;
            ++flexibles;
        } else if (item->systemItem() == BarButtonSystemItem::FixedSpace) {
            p.width = item->width();
        } else if (item->customView()) {
            p.view = item->customView();
            p.width = p.view->frame().size.width;
            item->setItemView(p.view);
        } else {
            // Indexing adds a null entry for a new item. The key is only an address, so the button
            // is also remade if it belongs to another item.
            auto& button = buttons_[item.get()];
            if (!button || button->item() != item) button = NavigationButton::createForItem(item);
            button->itemChanged();
            item->setItemView(button);
            p.view = button;
            p.width = button->sizeThatFits({width, height}).width;
        }
        used += p.width;
        placed.push_back(p);
    }
    double margin = NavigationBar::edgeMargin(width);
    int views =
        static_cast<int>(std::count_if(placed.begin(), placed.end(), [](auto& p) { return p.view != nullptr; }));
    double gaps = NavigationBar::kItemSpacing * std::max(0, views - 1);
    // Items wider than the bar make the share 0 rather than negative, so nothing is pulled back to
    // the left.
    double flexible = flexibles > 0 ? std::max(0.0, width - 2 * margin - used - gaps) / flexibles : 0;

    std::vector<std::shared_ptr<View>> shown;
    double x = margin;
    bool previousWasView = false;
    for (auto& p : placed) {
        if (p.flexible) {
            x += flexible;
            previousWasView = false;
            continue;
        }
        if (!p.view) {
            x += p.width;
            previousWasView = false;
            continue;
        }
        if (previousWasView) x += NavigationBar::kItemSpacing;
        Size size = p.item->customView() ? p.view->frame().size : Size{p.width, height};
        // Only the frame is rounded; x keeps its fraction so rounding errors do not add up. A
        // custom view 30 high in a bar of 44 sits at y 7.
        p.view->setFrame(Rect(std::round(x), std::round((height - size.height) / 2), size.width, size.height));
        x += size.width;
        previousWasView = true;
        shown.push_back(p.view);
    }
    // A custom view may have moved to another parent meanwhile; checking the superview leaves it
    // there.
    for (auto& old : itemViews_)
        if (std::find(shown.begin(), shown.end(), old) == shown.end() && old->superview().get() == this)
            old->removeFromSuperview();
    for (auto& view : shown)
        if (view->superview().get() != this) addSubview(view);
    itemViews_ = shown;
    // Drops the buttons of items no longer in the bar; erase returns the next iterator, as the
    // erased one is invalid.
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        bool present = std::any_of(items_.begin(), items_.end(), [&](auto& i) { return i.get() == it->first; });
        it = present ? std::next(it) : buttons_.erase(it);
    }
}

} // namespace platform::ui
