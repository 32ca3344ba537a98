/*
 * Draws a tab's image, title and badge, and forwards taps to the bar. The frame methods compute
 * their result from the item's current values on each call and cache nothing, and drawRect paints
 * with those same frames. The item and the bar are held weakly: without the item nothing is drawn,
 * and without the bar the button's own tint is used.
 */
#include "platform/ui/TabBarButton.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kTitleFontSize = 10;
constexpr double kBadgeFontSize = 13;
constexpr double kBadgeHeight = 18;
constexpr Color kUnselectedGray = Color::white(0.57);
constexpr Color kBadgeRed = Color::rgba(1, 59.0 / 255, 48.0 / 255);

// Builds the title's look in layers: the default font and colour, then the item's normal
// attributes, then, while selected, its selected ones. A font set only for the normal state
// therefore carries over to the selected title, and so does a normal colour, which then takes the
// place of the bar's tint unless the selected attributes bring their own.
TextAttributes titleAttributes(const TabBarItem& item, bool selected, const Color& selectedColor,
                               const std::optional<Color>& unselectedColor) {
    TextAttributes attributes;
    attributes.font = Font::systemFont(kTitleFontSize);
    attributes.foregroundColor = selected ? selectedColor : unselectedColor.value_or(kUnselectedGray);
    auto state = selected ? ControlStateSelected : ControlStateNormal;
    if (auto normal = item.titleTextAttributesForState(ControlStateNormal)) attributes.merge(*normal);
    if (selected)
        if (auto own = item.titleTextAttributesForState(state)) attributes.merge(*own);
    return attributes;
}
} // namespace

void TabBarButton::init(const std::shared_ptr<TabBarItem>& item, const std::shared_ptr<TabBar>& bar) {
    initWithFrame({});
    // The content is centred in the bounds, so a new width needs a fresh drawing, not the old one
    // stretched.
    layer()->setNeedsDisplayOnBoundsChange(true);
    item_ = item;
    bar_ = bar;
    // The bar owns the button and the button keeps this action, so a strong capture of the bar
    // would form a cycle that keeps both alive.
    std::weak_ptr<TabBarItem> weakItem = item;
    std::weak_ptr<TabBar> weakBar = bar;
    addAction(
        [weakItem, weakBar](Control&, const Event*) {
            auto i = weakItem.lock();
            auto b = weakBar.lock();
            if (i && b) b->itemTapped(i);
        },
        ControlEventTouchUpInside);
}

Rect TabBarButton::imageFrame() const {
    auto item = item_.lock();
    auto image = item ? (selected() ? item->selectedImage() : item->image()) : nullptr;
    Size size = image ? image->size() : Size{};
    EdgeInsets insets = item ? item->imageInsets() : EdgeInsets{};
    // Insets move the image by their difference and never resize it. A 30 by 30 image in a
    // 94-point button lands at x 32 and y 3.5, rounded to 4; a left inset of 4 moves x to 36.
    double x = (bounds().size.width - size.width) / 2 + insets.left - insets.right;
    // The image's centre sits 18.5 points down a 49-point item, above the title.
    double y = 18.5 - size.height / 2 + insets.top - insets.bottom;
    return Rect(std::round(x), std::round(y), size.width, size.height);
}

Rect TabBarButton::titleFrame() const {
    auto item = item_.lock();
    if (!item || !item->title() || item->title()->empty()) return {};
    auto bar = bar_.lock();
    Color tint = bar ? bar->tintColor() : tintColor();
    // Only the size is used here, and colour does not affect it, so no unselected colour is
    // passed.
    AttributedString text(*item->title(), titleAttributes(*item, selected(), tint, std::nullopt));
    Size size = TextMeasurer::current().boundingSize(text, {});
    Offset offset = item->titlePositionAdjustment();
    double x = (bounds().size.width - size.width) / 2 + offset.horizontal;
    // The text ends 2 points above the bottom of the 49-point item: a title 12 points high starts
    // at 35.
    double y = 49 - 2 - size.height + offset.vertical;
    return Rect(x, y, size.width, size.height);
}

Rect TabBarButton::badgeFrame() const {
    auto item = item_.lock();
    if (!item || !item->badgeValue()) return {};
    const std::string& text = *item->badgeValue();
    double width = kBadgeHeight;
    // An empty badge text is not the same as no badge: it still gives a plain 18 by 18 dot.
    if (!text.empty()) {
        double textWidth = TextMeasurer::current().singleLineSize(text, Font::systemFont(kBadgeFontSize)).width;
        // Text 7.2 wide needs 8 + 10 = 18, the minimum, and stays a circle; text 20.3 wide gives
        // 21 + 10 = 31.
        width = std::max(kBadgeHeight, std::ceil(textWidth) + 10);
    }
    Rect image = imageFrame();
    // Placed from the image's centre, not its right edge, so the badge's position does not depend
    // on the image's width. Without an image the centre of the empty frame serves instead.
    return Rect(image.midX() + 5, 2, width, kBadgeHeight);
}

void TabBarButton::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    auto item = item_.lock();
    if (!context || !item) return;
    auto bar = bar_.lock();
    auto image = selected() ? item->selectedImage() : item->image();
    if (image) context->drawImage(*image, imageFrame());
    if (item->title() && !item->title()->empty()) {
        Color tint = bar ? bar->tintColor() : tintColor();
        std::optional<Color> unselected = bar ? bar->unselectedItemTintColor() : std::nullopt;
        AttributedString text(*item->title(), titleAttributes(*item, selected(), tint, unselected));
        context->drawText(text, titleFrame().origin);
    }
    if (Rect badge = badgeFrame(); !badge.isEmpty()) {
        context->setFillColor(kBadgeRed);
        context->beginPath();
        // Half the height as radius gives a circle at minimum width and a capsule beyond it.
        context->addRoundedRect(badge, badge.size.height / 2);
        context->fillPath();
        if (!item->badgeValue()->empty()) {
            TextAttributes attributes;
            attributes.font = Font::systemFont(kBadgeFontSize);
            attributes.foregroundColor = Color::whiteColor();
            AttributedString text(*item->badgeValue(), attributes);
            Size size = TextMeasurer::current().boundingSize(text, {});
            context->drawText(text, Point{badge.midX() - size.width / 2, badge.midY() - size.height / 2});
        }
    }
}

} // namespace platform::ui
