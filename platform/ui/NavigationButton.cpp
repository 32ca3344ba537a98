/*
 * Measures and draws one bar button, which either stands for a bar item or is the back button with
 * its chevron. sizeThatFits adds up the chevron, image and text widths, and drawRect paints the
 * same parts from left to right, so a change to one has to be matched in the other. The item is
 * held weakly and read afresh at each measurement and drawing, while itemChanged copies its
 * enabled state, tag and tint to the control.
 */
#include "platform/ui/NavigationButton.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Layer.h"

#include <cmath>

namespace platform::ui {

namespace {
constexpr double kFontSize = 17;
constexpr double kChevronGap = 6;

const char* systemItemTitle(BarButtonSystemItem item) {
    switch (item) {
    case BarButtonSystemItem::Done: return "Done";
    case BarButtonSystemItem::Cancel: return "Cancel";
    case BarButtonSystemItem::Edit: return "Edit";
    case BarButtonSystemItem::Save: return "Save";
    case BarButtonSystemItem::Add: return "+";
    case BarButtonSystemItem::Undo: return "Undo";
    case BarButtonSystemItem::Redo: return "Redo";
    default: return "";
    }
}
} // namespace

void NavigationButton::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    // Drawn for the bounds: a new size draws it anew.
    layer()->setNeedsDisplayOnBoundsChange(true);
}

std::shared_ptr<NavigationButton> NavigationButton::createForItem(const std::shared_ptr<BarButtonItem>& item) {
    auto button = alloc();
    button->initWithFrame({});
    button->item_ = item;
    button->setTag(item ? item->tag() : 0);
    // The action doesn't keep the item alive; a tap after the item is gone does nothing.
    std::weak_ptr<BarButtonItem> weakItem = item;
    button->addAction(
        [weakItem](Control&, const Event*) {
            if (auto i = weakItem.lock()) i->sendAction();
        },
        ControlEventTouchUpInside);
    button->itemChanged();
    return button;
}

// Sets neither an item nor an action: the caller adds the action, as the bar does with goBack.
std::shared_ptr<NavigationButton> NavigationButton::createBackButton(const std::string& title) {
    auto button = alloc();
    button->initWithFrame({});
    button->back_ = true;
    button->backTitle_ = title;
    return button;
}

std::string NavigationButton::titleText() const {
    if (back_) return backTitle_;
    auto item = item_.lock();
    if (!item) return "";
    // An item's own title wins even when empty; the system word is used only when there is neither
    // a title nor an image.
    if (item->title()) return *item->title();
    if (item->systemItem() && !item->image()) return systemItemTitle(*item->systemItem());
    return "";
}

void NavigationButton::setBackTitle(const std::string& title) {
    // The bar calls this during layout, so an unchanged title must not cause a redraw.
    if (backTitle_ == title) return;
    backTitle_ = title;
    setNeedsDisplay();
}

void NavigationButton::itemChanged() {
    if (auto item = item_.lock()) {
        setEnabled(item->enabled());
        setTag(item->tag());
        if (item->tintColor()) setTintColor(item->tintColor());
    }
    setNeedsDisplay();
}

Size NavigationButton::sizeThatFits(Size) const {
    auto item = item_.lock();
    // A positive width set on the item overrides the measured content.
    if (item && item->width() > 0) return {item->width(), 44};
    double width = 0;
    if (back_) width += kBackChevronWidth + kChevronGap;
    if (item && item->image()) width += item->image()->size().width;
    std::string text = titleText();
    if (!text.empty()) {
        bool bold = item && item->style() == BarButtonItemStyle::Done;
        Font font = bold ? Font::boldSystemFont(kFontSize) : Font::systemFont(kFontSize);
        width += TextMeasurer::current().singleLineSize(text, font).width;
    }
    // Rounded up so that the text isn't short of a fraction of a point: 41.2 becomes 42.
    return {std::ceil(width), 44};
}

void NavigationButton::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    Rect b = bounds();
    Color color = enabled() ? tintColor() : tintColor().withAlpha(0.35);
    // The two dimmings multiply: an opaque tint drops to 0.2 when highlighted, and to 0.07 when
    // also disabled.
    if (highlighted()) color = color.withAlpha(color.alpha * 0.2);
    double x = 0;
    if (back_) {
        // The toolkit's back chevron: two strokes meeting at the left.
        double midY = b.size.height / 2;
        context->setStrokeColor(color);
        context->setLineWidth(3);
        context->setLineCap(LineCap::Round);
        context->setLineJoin(LineJoin::Round);
        context->beginPath();
        context->moveTo({kBackChevronWidth - 2, midY - 9});
        context->lineTo({2, midY});
        context->lineTo({kBackChevronWidth - 2, midY + 9});
        context->strokePath();
        x = kBackChevronWidth + kChevronGap;
    }
    auto item = item_.lock();
    if (item && item->image()) {
        Size size = item->image()->size();
        EdgeInsets insets = item->imageInsets();
        // The insets shift the image without resizing it: left 4 and right 0 move it 4 to the
        // right. The text position ignores them.
        context->drawImage(*item->image(), Rect(x + insets.left - insets.right,
                                                (b.size.height - size.height) / 2 + insets.top - insets.bottom,
                                                size.width, size.height));
        x += size.width;
    }
    std::string text = titleText();
    if (text.empty()) return;
    TextAttributes attributes;
    bool bold = item && item->style() == BarButtonItemStyle::Done;
    attributes.font = bold ? Font::boldSystemFont(kFontSize) : Font::systemFont(kFontSize);
    attributes.foregroundColor = color;
    // Disabled takes precedence over highlighted. Attributes set for the chosen state are used
    // instead of the normal ones, not on top of them.
    unsigned state = !enabled() ? ControlStateDisabled : highlighted() ? ControlStateHighlighted : ControlStateNormal;
    if (item) {
        if (auto own = item->titleTextAttributesForState(state))
            attributes.merge(*own);
        else if (auto normal = item->titleTextAttributesForState(ControlStateNormal))
            attributes.merge(*normal);
    }
    AttributedString string(text, attributes);
    // Measured with the merged attributes, so an item's own font is centred by its real height.
    Size size = TextMeasurer::current().boundingSize(string, {});
    context->drawText(string, Point{x, (b.size.height - size.height) / 2});
}

} // namespace platform::ui
