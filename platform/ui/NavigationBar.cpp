/*
 * Keeps a stack of navigation items and arranges the views for the top one. Stack changes only
 * mark the bar as needing layout; layoutSubviews later reads the stack, places the left and right
 * items, fits the title into the room that remains, and then adds and removes subviews to match.
 * Changes of look are stored in one appearance value and applied to the background view.
 * initWithFrame has to run before the first layout, which uses the background and title views
 * without checking them.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/graphics/AttributedString.h"
#include "platform/ui/BarBackgroundView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationButton.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NavigationTitleView.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// The back title: the previous item's back item title, else its title, else "Back".
std::string backTitleOf(const NavigationItem& item) {
    // A back item's title counts even when empty, which leaves the chevron alone; an empty title
    // of the item itself falls through to "Back".
    if (auto back = item.backBarButtonItem(); back && back->title()) return *back->title();
    if (item.title() && !item.title()->empty()) return *item.title();
    return "Back";
}
} // namespace

NavigationBar::NavigationBar() = default;
NavigationBar::~NavigationBar() = default;

double NavigationBar::sideInset(double barWidth) { return Screen::main().notchSideBand(barWidth); }

void NavigationBar::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    // A repeated call stops here, so the subviews are made once. The background goes in at index
    // 0, beneath what is added later.
    if (background_) return;
    background_ = BarBackgroundView::create();
    insertSubview(background_, 0);
    titleLabel_ = NavigationTitleView::create();
    addSubview(titleLabel_);
    updateBackground();
}

// ---- items ----

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void NavigationBar::adopt(const std::shared_ptr<NavigationItem>& item) {
    item->setHost(std::static_pointer_cast<View>(shared_from_this()));
}

// Replaces the whole stack without asking or telling the delegate, unlike a push or a pop. Null
// entries are dropped, so the last non-null item becomes the top one.
void NavigationBar::setItems(const std::vector<std::shared_ptr<NavigationItem>>& items, bool) {
    items_.clear();
    for (auto& item : items) {
        if (!item) continue;
        adopt(item);
        items_.push_back(item);
    }
    setNeedsLayout();
}

void NavigationBar::pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool) {
    // An item already anywhere in the stack is not pushed again, and the delegate is not asked
    // about it.
    if (!item || std::find(items_.begin(), items_.end(), item) != items_.end()) return;
    auto d = delegate();
    if (d && !d->navigationBarShouldPushItem(*this, *item)) return;
    adopt(item);
    items_.push_back(item);
    setNeedsLayout();
    // Told last, so the delegate already finds the new item on top of the stack.
    if (d) d->navigationBarDidPushItem(*this, *item);
}

// Returns the removed item, or null when the stack is empty or the delegate refuses. Unlike
// goBack, it can also remove the only item.
std::shared_ptr<NavigationItem> NavigationBar::popNavigationItemAnimated(bool) {
    if (items_.empty()) return nullptr;
    auto item = items_.back();
    auto d = delegate();
    if (d && !d->navigationBarShouldPopItem(*this, *item)) return nullptr;
    items_.pop_back();
    setNeedsLayout();
    if (d) d->navigationBarDidPopItem(*this, *item);
    return item;
}

void NavigationBar::goBack() {
    auto item = topItem();
    if (!item || !backItem()) return;
    // The delegate may let go of the bar while it handles the pop; this reference keeps the bar
    // alive until the method returns.
    auto keep = shared_from_this();
    auto d = delegate();
    if (d && !d->navigationBarShouldPopItem(*this, *item)) return;
    items_.pop_back();
    setNeedsLayout();
    if (d) d->navigationBarDidPopItem(*this, *item);
}

// ---- look ----

void NavigationBar::setBarStyle(BarStyle style) {
    look_.barStyle = style;
    updateBackground();
    setNeedsLayout();
}

void NavigationBar::setTranslucent(bool translucent) {
    look_.translucent = translucent;
    updateBackground();
    // The screens below move under the bar or out from under it.
    if (auto parent = superview()) parent->setNeedsLayout();
}

void NavigationBar::setBarTintColor(const std::optional<Color>& color) {
    look_.barTintColor = color;
    updateBackground();
}

void NavigationBar::setBackgroundImage(const std::shared_ptr<Image>& image, BarMetrics metrics) {
    look_.setBackgroundImage(image, metrics);
    updateBackground();
}

void NavigationBar::setShadowImage(const std::shared_ptr<Image>& image) {
    look_.shadowImage = image;
    updateBackground();
    setNeedsLayout();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
    titleTextAttributes_ = std::make_shared<const TextAttributes>(attributes);
    setNeedsLayout();
}

void NavigationBar::clearTitleTextAttributes() {
    titleTextAttributes_.reset();
    setNeedsLayout();
}

void NavigationBar::updateBackground() {
    // Before initWithFrame there is no background yet; a look set that early is stored and applied
    // when initWithFrame calls this.
    if (background_) look_.applyTo(*background_, false);
}

void NavigationBar::tintColorDidChange() {
    for (auto& [item, button] : buttons_) button->setNeedsDisplay();
    if (backButton_) backButton_->setNeedsDisplay();
}

// ---- what is shown ----

bool NavigationBar::showsBackButton() const {
    auto top = topItem();
    if (!top || !backItem() || top->hidesBackButton()) return false;
    return top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton();
}

std::string NavigationBar::backButtonTitle() const {
    auto back = backItem();
    return back ? backTitleOf(*back) : "";
}

// The button object is kept while it is off the bar, so its superview decides whether it counts as
// shown.
std::shared_ptr<NavigationButton> NavigationBar::backButton() const {
    return backButton_ && backButton_->superview().get() == this ? backButton_ : nullptr;
}

// Searches the views of the last layout, so a newly set item is found only after the next one.
std::shared_ptr<View> NavigationBar::viewForItem(const BarButtonItem& item) const {
    for (auto& view : itemViews_) {
        if (item.customView() == view) return view;
        auto button = std::dynamic_pointer_cast<NavigationButton>(view);
        if (button && button->item().get() == &item) return view;
    }
    return nullptr;
}

std::shared_ptr<View> NavigationBar::viewFor(const std::shared_ptr<BarButtonItem>& item) {
    item->setHost(std::static_pointer_cast<View>(shared_from_this()));
    if (item->customView()) {
        item->setItemView(item->customView());
        return item->customView();
    }
    auto& button = buttons_[item.get()];
    // The map is keyed by address, and a new item can get the address of one that is gone.
    // Comparing the button's own item keeps a stale button from being reused.
    if (!button || button->item() != item) button = NavigationButton::createForItem(item);
    button->itemChanged();
    item->setItemView(button);
    return button;
}

Size NavigationBar::sizeThatFits(Size size) const { return {size.width, kHeight}; }

void NavigationBar::layoutSubviews() {
    Rect b = bounds();
    double width = b.size.width, height = b.size.height;
    // The background covers the status bar above a bar placed below it, and the shadow line under the bar.
    double above = std::clamp(frame().origin.y, 0.0, 64.0);
    // With the bar at y 20 and 44 high, the background starts at -20 and is 64 high plus the
    // shadow line. A negative y adds nothing above.
    background_->setFrame(Rect(0, -above, width, above + height + background_->shadowHeight()));

    auto top = topItem();
    std::vector<std::shared_ptr<View>> shown;
    std::vector<const BarButtonItem*> shownItems;
    // Places one item at x and moves x on towards the middle. From the right, x is the item's
    // right edge: at 359, a view 40 wide starts at 319 and the next x is 311. A fixed space moves
    // x by its own width without the item spacing; other spaces take no room.
    auto place = [&](const std::shared_ptr<BarButtonItem>& item, double& x, bool fromRight) {
        if (item->isSpace()) {
            if (item->systemItem() == BarButtonSystemItem::FixedSpace) x += fromRight ? -item->width() : item->width();
            return;
        }
        auto view = viewFor(item);
        shownItems.push_back(item.get());
        // A custom view keeps the size it already has, while a button is measured anew.
        Size size = item->customView() ? view->frame().size : view->sizeThatFits({width, height});
        double left = fromRight ? x - size.width : x;
        view->setFrame(Rect(left, std::round((height - size.height) / 2), size.width, size.height));
        x = fromRight ? left - kItemSpacing : left + size.width + kItemSpacing;
        shown.push_back(view);
    };

    const double inset = sideInset(width);
    double margin = inset + edgeMargin(width);
    double leftEnd = margin, rightStart = width - margin;
    if (showsBackButton()) {
        if (!backButton_) {
            backButton_ = NavigationButton::createBackButton(backButtonTitle());
            // The bar owns the button, so a strong reference in the button's action would form a
            // cycle that keeps both alive.
            std::weak_ptr<NavigationBar> weak = std::static_pointer_cast<NavigationBar>(shared_from_this());
            backButton_->addAction(
                [weak](Control&, const Event*) {
                    if (auto bar = weak.lock()) bar->goBack();
                },
                ControlEventTouchUpInside);
        }
        // One back button serves successive top items, so its title is brought up to date at each
        // layout that shows it.
        backButton_->setBackTitle(backButtonTitle());
        Size size = backButton_->sizeThatFits({width, height});
        backButton_->setFrame(Rect(inset + 8, 0, size.width, height));
        shown.push_back(backButton_);
        leftEnd = inset + 8 + size.width + kItemSpacing;
    }
    if (top) {
        double x = leftEnd;
        if (top->leftItemsSupplementBackButton() || !showsBackButton())
            for (auto& item : top->leftBarButtonItems()) place(item, x, false);
        leftEnd = x;
        x = rightStart;
        // Placed from the edge inwards, so the first item in the list ends up rightmost.
        for (auto& item : top->rightBarButtonItems()) place(item, x, true);
        rightStart = x;
    }

    // The title: centred on the bar, moved inside the room the items leave.
    std::shared_ptr<View> titleView = top ? top->titleView() : nullptr;
    if (titleView) {
        Size size = titleView->frame().size;
        // With a bar 375 wide, a view 100 wide and room from 150 to 359, the centred x of 137.5 is
        // moved to 150. The inner max keeps the upper limit from falling below the lower one, as
        // std::clamp requires; when room is short, the view starts at leftEnd.
        double x = std::clamp((width - size.width) / 2, leftEnd, std::max(leftEnd, rightStart - size.width));
        titleView->setFrame(Rect(std::round(x), std::round((height - size.height) / 2), size.width, size.height));
        shown.push_back(titleView);
        titleLabel_->setHidden(true);
    } else {
        titleLabel_->setHidden(!top || !top->title());
        titleLabel_->setText(top && top->title() ? *top->title() : "");
        titleLabel_->setAttributes(titleTextAttributes_,
                                   look_.barStyle == BarStyle::Black ? Color::whiteColor() : Color::blackColor());
        Size size = titleLabel_->sizeThatFits({width, height});
        double room = std::max(0.0, rightStart - leftEnd);
        // Unlike a title view, the label is narrowed to the room between the items, down to zero.
        double w = std::min(size.width, room);
        double x = std::clamp((width - w) / 2, leftEnd, std::max(leftEnd, rightStart - w));
        titleLabel_->setFrame(Rect(std::round(x), 0, w, height));
    }

    // Views of items no longer shown leave; the shown ones go in, above the background.
    for (auto& old : itemViews_)
        if (std::find(shown.begin(), shown.end(), old) == shown.end() && old->superview().get() == this)
            old->removeFromSuperview();
    // The back button only leaves the view tree; the object and its action stay for the next item
    // that needs them.
    if (backButton_ && std::find(shown.begin(), shown.end(), backButton_) == shown.end())
        backButton_->removeFromSuperview();
    for (auto& view : shown)
        if (view->superview().get() != this) addSubview(view);
    itemViews_ = shown;
    // Drops the buttons of items not placed in this layout. erase returns the next valid iterator,
    // so the loop advances by itself only when nothing is erased.
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        if (std::find(shownItems.begin(), shownItems.end(), it->first) == shownItems.end())
            it = buttons_.erase(it);
        else
            ++it;
    }
}

} // namespace platform::ui
