/*
 * Keeps one button per tab bar item, in item order, and works out the bar's look from its own
 * settings with the launch-wide appearance as fallback. A tap enters through itemTapped, which
 * consults the delegate and then uses setSelectedItem, the same route selection in code takes;
 * updateSelection passes the result to the buttons. The background setters store a value and call
 * updateBackground, which recomputes fill and shadow from scratch. initWithFrame has to run before
 * layout, since layoutSubviews uses the background view without checking it.
 */
#include "platform/ui/TabBar.h"

#include "platform/core/LaunchScope.h"
#include "platform/ui/BarBackgroundView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// The default tint of views, which an appearance tint may replace.
constexpr Color kSystemBlue = Color::rgba(0, 122.0 / 255, 1, 1);
} // namespace

TabBar::Appearance& TabBar::appearance() { return *LaunchScope::shared<Appearance>(); }

double TabBar::barHeight() {
    // The home indicator's area below the items on a notch screen: 34 points upright, 21 on its side.
    auto& screen = Screen::main();
    // With the 49-point content height this gives 83 upright and 70 on its side on a notch screen,
    // and 49 elsewhere.
    double extra = screen.hasNotch() ? (screen.isLandscape() ? 21 : 34) : 0;
    return kContentHeight + extra;
}

TabBar::TabBar() = default;
TabBar::~TabBar() = default;

void TabBar::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    // A repeated call changes the frame but keeps the existing background, so a second one is
    // never stacked under the buttons.
    if (background_) return;
    background_ = BarBackgroundView::create();
    insertSubview(background_, 0);
    updateBackground();
    // Called directly so that the appearance tint is already in place before the bar joins a
    // window.
    didMoveToWindow();
}

void TabBar::setItems(const std::vector<std::shared_ptr<TabBarItem>>& items, bool) {
    auto self = std::static_pointer_cast<TabBar>(shared_from_this());
    // Every button is rebuilt, even for an item that stays in the bar.
    for (auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    items_.clear();
    for (auto& item : items) {
        // Null entries are dropped from both lists, so items_ and buttons_ keep the same length
        // and order.
        if (!item) continue;
        items_.push_back(item);
        item->setHost(self);
        auto button = TabBarButton::create(item, self);
        item->setItemView(button);
        // Buttons go just above the background, below whatever the app added to the bar.
        const View* below = buttons_.empty() ? static_cast<const View*>(background_.get()) : buttons_.back().get();
        insertSubviewAboveSubview(button, below);
        buttons_.push_back(button);
    }
    auto selected = selectedItem();
    // A selected item that is no longer in the bar leaves nothing selected; no replacement is
    // picked here, the caller has to choose one.
    if (selected && std::find(items_.begin(), items_.end(), selected) == items_.end()) selectedItem_.reset();
    updateSelection();
    setNeedsLayout();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
    // An item from outside the bar leaves the selection as it was, while null clears it.
    if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) return;
    selectedItem_ = item;
    updateSelection();
}

void TabBar::updateSelection() {
    auto selected = selectedItem();
    // The second test matters when nothing is selected: a button whose item has expired also
    // answers null, and would otherwise match and light up.
    for (auto& button : buttons_) button->setSelected(button->item() == selected && selected);
}

std::shared_ptr<TabBarButton> TabBar::buttonForItem(const TabBarItem& item) const {
    for (auto& button : buttons_)
        if (button->item().get() == &item) return button;
    return nullptr;
}

void TabBar::itemTapped(const std::shared_ptr<TabBarItem>& item) {
    if (!item || std::find(items_.begin(), items_.end(), item) == items_.end()) return;
    // The delegate's code may drop the last outside reference to the bar, so it is held until the
    // call ends.
    auto keep = shared_from_this();
    auto d = delegate();
    // A refusal also skips did-select. A delegate may refuse and make the selection itself, as the
    // tab bar controller's adapter does.
    if (d && !d->tabBarShouldSelectItem(*this, *item)) return;
    setSelectedItem(item);
    if (d) d->tabBarDidSelectItem(*this, *item);
}

// ---- look ----

void TabBar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    updateBackground();
}

void TabBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    updateBackground();
    // The controller's content frame depends on translucency, so the parent has to lay out again
    // as well.
    if (auto parent = superview()) parent->setNeedsLayout();
}

std::optional<Color> TabBar::barTintColor() const { return barTintColor_ ? barTintColor_ : appearance().barTintColor; }

void TabBar::setBarTintColor(const std::optional<Color>& color) {
    barTintColor_ = color;
    updateBackground();
}

std::optional<Color> TabBar::unselectedItemTintColor() const {
    return unselectedItemTintColor_ ? unselectedItemTintColor_ : appearance().unselectedItemTintColor;
}

void TabBar::setUnselectedItemTintColor(const std::optional<Color>& color) {
    unselectedItemTintColor_ = color;
    // A redraw is enough, because the buttons ask the bar for this colour each time they draw.
    for (auto& button : buttons_) button->setNeedsDisplay();
}

std::shared_ptr<Image> TabBar::backgroundImage() const {
    return backgroundImage_ ? backgroundImage_ : appearance().backgroundImage;
}

void TabBar::setBackgroundImage(const std::shared_ptr<Image>& image) {
    backgroundImage_ = image;
    updateBackground();
}

// The flag tells "set to null" from "never set": after setShadowImage(nullptr) the answer is null
// even if the appearance has an image.
std::shared_ptr<Image> TabBar::shadowImage() const { return shadowImageSet_ ? shadowImage_ : appearance().shadowImage; }

void TabBar::setShadowImage(const std::shared_ptr<Image>& image) {
    shadowImage_ = image;
    shadowImageSet_ = true;
    updateBackground();
    // The background's frame includes the height of the shadow line, which the new image may
    // change.
    setNeedsLayout();
}

void TabBar::updateBackground() {
    // Setters may be called before initWithFrame has made the background; the values are stored
    // and applied when it is created.
    if (!background_) return;
    background_->setFill(BarAppearance::fillColor(barTintColor(), barStyle_, translucent_), backgroundImage());
    background_->setShadow(shadowImage(), true);
}

void TabBar::didMoveToWindow() {
    // The appearance's tint applies unless the bar was given its own.
    auto tint = appearance().tintColor;
    if (!tint) return;
    Color current = tintColor();
    // Only the default blue or a tint applied here earlier is replaced. If the theme's red was
    // applied and the theme then turns green, the next window move finds red equal to the recorded
    // tint and sets green; a bar the app made purple matches neither and stays purple.
    if (current == kSystemBlue || (appliedAppearanceTint_ && current == *appliedAppearanceTint_)) {
        setTintColor(tint);
        appliedAppearanceTint_ = tint;
    }
    updateBackground();
}

// ---- layout ----

Size TabBar::sizeThatFits(Size size) const { return {size.width, barHeight()}; }

void TabBar::layoutSubviews() {
    Rect b = bounds();
    double line = background_->shadowHeight();
    // The line sits above the bar's top edge while the bottoms still meet: a line of 0.5 on an
    // 83-point bar gives y -0.5 and height 83.5.
    background_->setFrame(Rect(0, -line, b.size.width, b.size.height + line));
    if (buttons_.empty()) return;
    double width = b.size.width / static_cast<double>(buttons_.size());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Edges are rounded rather than widths, so neighbours meet without gaps and the last one
        // ends at the bar's edge. For 4 items in 375 points the edges are 0, 94, 188, 281 and 375,
        // giving widths 94, 94, 93 and 94.
        double x = std::round(width * static_cast<double>(i));
        double next = std::round(width * static_cast<double>(i + 1));
        // The height is the content height, not the bar's, which keeps the items clear of the home
        // indicator's area.
        buttons_[i]->setFrame(Rect(x, 0, next - x, kContentHeight));
        buttons_[i]->setNeedsDisplay();
    }
}

} // namespace platform::ui
