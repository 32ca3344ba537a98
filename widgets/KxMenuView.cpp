/*
 * Builds a menu's rows, finds a place for them beside a source rectangle, draws the panel with its
 * arrow and animates it in and out. showMenuInView runs the steps in order: rows, full-size frame,
 * overlay, then growth from the arrow tip. setupFrameInView sets arrowDirection_ and
 * arrowPosition_, which arrowPoint and drawBackground read, so frame and arrow have to change
 * together. A tap on an enabled row reaches performAction, which starts the dismissal and then
 * runs the item; the end of the animation removes the panel and its overlay.
 */
#include "widgets/KxMenuView.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "widgets/KxMenuOverlay.h"
#include "widgets/NUV_KxMenu.h"
#include "widgets/NUV_KxMenuItem.h"

#include <algorithm>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Size;
namespace ui = platform::ui;

namespace {
constexpr double kMarginX = 10;
constexpr double kMarginY = 5;
// The arrow's triangle reaches 3 points into the body, so no seam shows between them.
constexpr double kArrowDrawnDepth = KxMenuView::kArrowSize + 3;
// Half the triangle's width where it meets the body, measured to either side of arrowPosition_.
constexpr double kArrowHalfBase = 12;
} // namespace

// The panel starts with alpha 0 and stays invisible until the animation in showMenuInView raises
// it to 1.
void KxMenuView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(Color::clearColor());
    setOpaque(true);
    setAlpha(0);
    const auto& l = layer();
    l->setShadowOpacity(0.5);
    l->setShadowOffset({2, 2});
    l->setShadowRadius(2);
}

// ---- rows ----

std::shared_ptr<ui::View> KxMenuView::mkContentView() {
    // Works on a copy because removeFromSuperview changes the live list. Clearing the old rows
    // first lets the same panel be shown again with other items.
    const auto old = subviews();
    for (const auto& view : old) view->removeFromSuperview();
    if (menuItems_.empty()) return nullptr;

    // The same font measures the titles here and is set on the labels below; if the two differed,
    // the computed widths would no longer fit the text.
    const platform::Font font = NUV_KxMenu::titleFont().value_or(platform::Font::boldSystemFont(16));
    double maxImageWidth = 0;
    for (const auto& item : menuItems_)
        if (item->image) maxImageWidth = std::max(maxImageWidth, item->image->size().width);
    // Titles share one left edge, set by the widest icon: icons up to 20 wide give 20 + 10 = 30,
    // and a menu without icons gives 0.
    const double titleX = maxImageWidth > 0 ? maxImageWidth + kMarginX : 0;

    // One size serves all rows: the widest and the tallest requirement win, even when they come
    // from different items.
    double W = 0, H = 0;
    for (const auto& item : menuItems_) {
        const Size ts = NUV_Manage::nuv_stringSize(item->title, font);
        const Size imageSize = item->image ? item->image->size() : Size();
        const double rowHeight = std::max(ts.height, imageSize.height) + kMarginY * 2;
        // The icon column counts for enabled items and items with an icon, as in the label frames
        // below. With titleX 30 and a title 100 wide the row needs 30 + 100 + 40 = 170; a caption
        // of the same width needs 140.
        const double rowWidth = (item->enabled() || item->image ? titleX + ts.width : ts.width) + kMarginX * 4;
        W = std::max(W, rowWidth);
        H = std::max(H, rowHeight);
    }
    W = std::max(W, kMinimumRowSize);
    H = std::max(H, kMinimumRowSize);

    auto content = View::create();
    content->setBackgroundColor(Color::clearColor());
    content->setOpaque(false);
    const auto highlight = selectedImage({W, H + 2});
    const auto line = gradientLine({W - kMarginX * 4, 1});
    auto self = sharedAs<KxMenuView>();

    // Starts with 10 points of padding and advances by H plus a 2-point gap between rows. Three
    // rows of H 32 sit at 10, 44 and 78, y ends at 110, and the bottom padding makes the content
    // 120 high.
    double y = kMarginY * 2;
    for (size_t i = 0; i < menuItems_.size(); ++i) {
        const auto& item = *menuItems_[i];
        auto row = View::create(Rect(0, y, W, H));
        row->setBackgroundColor(Color::clearColor());
        row->setOpaque(false);
        content->addSubview(row);

        if (item.enabled()) {
            auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
            // The tag carries the item's index, which performAction uses to find the item again in
            // menuItems_. Disabled items get no button and so cannot be chosen.
            button->setTag(int64_t(i));
            button->setFrame(row->bounds());
            button->setEnabled(true);
            button->setBackgroundColor(Color::clearColor());
            button->setOpaque(false);
            button->addTarget(self, &KxMenuView::performAction, ui::ControlEventTouchUpInside);
            button->setBackgroundImage(highlight, ui::ControlStateHighlighted);
            row->addSubview(button);
        }
        if (item.title && !item.title->empty()) {
            // A caption (disabled, no icon) starts at the margin; other titles keep the icon column.
            const bool caption = !item.enabled() && !item.image;
            const Rect frame = caption
                                   ? Rect(kMarginX * 2, kMarginY, W - kMarginX * 4, H - kMarginY * 2)
                                   : Rect(titleX + kMarginX * 2, kMarginY, W - titleX - kMarginX * 4, H - kMarginY * 2);
            auto label = ui::Label::create(frame);
            label->setText(*item.title);
            label->setFont(font);
            label->setTextAlignment(item.alignment);
            label->setTextColor(item.foreColor.value_or(Color::whiteColor()));
            label->setBackgroundColor(Color::clearColor());
            row->addSubview(label);
        }
        if (item.image) {
            // The view is titleX wide, margin included, and centres the icon: one 20 wide in a
            // column of 30 has 5 points free on both sides.
            auto imageView = ui::ImageView::create(Rect(kMarginX * 2, kMarginY, titleX, H - kMarginY * 2));
            imageView->setImage(item.image);
            imageView->setClipsToBounds(true);
            imageView->setContentMode(ui::ContentMode::Center);
            row->addSubview(imageView);
        }
        if (i + 1 < menuItems_.size()) {
            const Size lineSize = line ? line->size() : Size();
            // Lies below the row's own bounds, in the second point of the gap before the next row,
            // so the row must not clip its subviews.
            auto separator = ui::ImageView::create(Rect(kMarginX * 2, H + 1, lineSize.width, lineSize.height));
            separator->setImage(line);
            separator->setContentMode(ui::ContentMode::Left);
            row->addSubview(separator);
            y += 2;
        }
        y += H;
    }
    content->setFrame(Rect(0, 0, W, y + kMarginY * 2));
    return content;
}

// ---- placement ----

void KxMenuView::setupFrameInView(ui::View& host, const Rect& fromRect) {
    const Size content = contentView_ ? contentView_->frame().size : Size();
    const double cw = content.width, ch = content.height;
    const double VW = host.bounds().size.width, VH = host.bounds().size.height;
    const double x = fromRect.origin.x, y = fromRect.origin.y, rw = fromRect.size.width, rh = fromRect.size.height;
    const double mx = x + rw / 2, my = y + rh / 2;
    // Centres the panel on the rectangle, then pushes it inside the margins. With VW 320, cw 200
    // and mx 300, left starts at 200 and is pulled back to 320 - 200 - 5 = 115. The right edge is
    // checked last, so a panel wider than VW - 10 gets a left below 5.
    auto horizontalLeft = [&] {
        double left = std::max(mx - cw / 2, kScreenMargin);
        if (left + cw + kScreenMargin > VW) left = VW - cw - kScreenMargin;
        return left;
    };
    auto verticalTop = [&] {
        double top = std::max(my - ch / 2, kScreenMargin);
        if (top + ch + kScreenMargin > VH) top = VH - ch - kScreenMargin;
        return top;
    };
    auto placeContent = [&](Point at) {
        if (contentView_) contentView_->setFrame(Rect(at, content));
    };

    if (ch + kArrowSize < VH - (y + rh)) {
        arrowDirection_ = Up;
        const double left = horizontalLeft();
        // Measured from the panel's left edge, so the arrow still points at the rectangle's middle
        // after the panel was shifted: 300 - 115 = 185.
        arrowPosition_ = mx - left;
        placeContent({0, kArrowSize});
        setFrame(Rect(left, y + rh, cw, ch + kArrowSize));
    } else if (ch + kArrowSize < y) {
        // With VH 480, a rectangle at y 400 and 40 high, and content 120 high, 132 points are
        // needed: 40 are free below, 400 above, so the panel's top is 400 - 132 = 268.
        arrowDirection_ = Down;
        const double left = horizontalLeft();
        arrowPosition_ = mx - left;
        placeContent({0, 0});
        setFrame(Rect(left, y - (ch + kArrowSize), cw, ch + kArrowSize));
    } else if (cw + kArrowSize < VW - (x + rw)) {
        arrowDirection_ = Left;
        const double top = verticalTop();
        arrowPosition_ = my - top;
        placeContent({kArrowSize, 0});
        setFrame(Rect(x + rw, top, cw + kArrowSize, ch));
    } else if (cw + kArrowSize < x) {
        arrowDirection_ = Right;
        const double top = verticalTop();
        arrowPosition_ = my - top;
        placeContent({0, 0});
        setFrame(Rect(x - (cw + kArrowSize), top, cw + kArrowSize, ch));
    } else {
        // arrowPosition_ keeps its old value here; without an arrow neither arrowPoint nor
        // drawBackground makes use of it.
        arrowDirection_ = None;
        placeContent({0, 0});
        setFrame(Rect((VW - cw) / 2, (VH - ch) / 2, cw, ch));
    }
}

// Derived from the current frame, so callers take the tip while the panel has its full size.
// Pointing up with the left edge at 115 and arrowPosition_ 185, the tip's x is 300.
Point KxMenuView::arrowPoint() const {
    const Rect f = frame();
    switch (arrowDirection_) {
    case Up: return {f.minX() + arrowPosition_, f.minY()};
    case Down: return {f.minX() + arrowPosition_, f.maxY()};
    case Left: return {f.minX(), f.minY() + arrowPosition_};
    case Right: return {f.maxX(), f.minY() + arrowPosition_};
    default: return {f.midX(), f.midY()};
    }
}

// ---- showing, choosing, dismissing ----

void KxMenuView::showMenuInView(ui::View& host, const Rect& fromRect,
                                const std::vector<std::shared_ptr<NUV_KxMenuItem>>& items) {
    menuItems_ = items;
    // Has to precede setupFrameInView, which takes the panel's size from contentView_. With no
    // items it is null and the content counts as 0 by 0.
    contentView_ = mkContentView();
    if (contentView_) addSubview(contentView_);
    setupFrameInView(host, fromRect);

    // The overlay has the host's bounds as its frame, and setupFrameInView worked in those
    // coordinates.
    auto overlay = KxMenuOverlay::create(host.bounds());
    overlay->addSubview(sharedAs<KxMenuView>());
    host.addSubview(overlay);

    // The rows stay hidden while the frame grows and appear in the completion block.
    if (contentView_) contentView_->setHidden(true);
    // Save the full frame before the next line collapses the panel to 1 by 1 at the arrow tip; the
    // animation needs it as its goal.
    const Rect target = frame();
    setFrame(Rect(arrowPoint(), {1, 1}));
    auto self = sharedAs<KxMenuView>();
    View::animateWithDuration(
        kAnimationDuration,
        [self, target] {
            self->setAlpha(1);
            self->setFrame(target);
        },
        [self](bool) {
            if (self->contentView_) self->contentView_->setHidden(false);
        });
}

void KxMenuView::removeWithOverlay() {
    // Removing the views may drop the last other reference to the panel; this one keeps it alive
    // until the method returns.
    auto keep = sharedAs<KxMenuView>();
    if (auto overlay = std::dynamic_pointer_cast<KxMenuOverlay>(superview())) overlay->removeFromSuperview();
    removeFromSuperview();
}

void KxMenuView::dismissMenu(bool animated) {
    if (!superview()) return;
    if (!animated) {
        removeWithOverlay();
        return;
    }
    if (contentView_) contentView_->setHidden(true);
    // Taken before the animation changes the frame, since arrowPoint depends on it.
    const Rect to(arrowPoint(), {1, 1});
    auto self = sharedAs<KxMenuView>();
    View::animateWithDuration(
        kAnimationDuration,
        [self, to] {
            self->setAlpha(0);
            self->setFrame(to);
        },
        [self](bool) { self->removeWithOverlay(); });
}

// The dismissal only begins before the item runs; menuItems_ is not cleared by it, so the lookup
// still works. A tag outside the list runs nothing.
void KxMenuView::performAction(ui::Button& sender) {
    auto keep = sharedAs<KxMenuView>();
    dismissMenu(true);
    const int64_t index = sender.tag();
    if (index >= 0 && size_t(index) < menuItems_.size()) menuItems_[size_t(index)]->performAction();
}

// ---- drawing ----

void KxMenuView::drawRect(const Rect&) {
    // Passes the bounds, not the frame: arrowPosition_ is an offset inside the panel.
    if (auto* context = platform::GraphicsContext::current()) drawBackground(bounds(), *context);
}

void KxMenuView::drawBackground(const Rect& frame, platform::GraphicsContext& context) {
    double X0 = frame.minX(), X1 = frame.maxX(), Y0 = frame.minY(), Y1 = frame.maxY();
    const auto tint = NUV_KxMenu::tintColor();
    // A tint replaces the light end of the gradient; its alpha is ignored and set to 1.
    const Color light = tint ? Color::rgba(tint->red, tint->green, tint->blue, 1) : Color::rgba(0.267, 0.303, 0.335);
    const Color dark = Color::rgba(0.04, 0.04, 0.04, 1);
    const double P = arrowPosition_;

    auto triangle = [&](Point tip, Point a, Point b, const Color& color) {
        context.setFillColor(color);
        context.beginPath();
        context.moveTo(tip);
        context.lineTo(a);
        context.lineTo(b);
        context.lineTo(tip);
        context.fillPath();
    };
    // Draws the arrow, then takes its 12 points off that side, leaving the body's rectangle. An
    // upward arrow at P 185 with Y0 0 has its tip at (185, 0) and its base from 173 to 197 at y
    // 15. Arrows at the top or left are light and those at the bottom or right dark, matching the
    // gradient's end there.
    switch (arrowDirection_) {
    case Up:
        triangle({P, Y0}, {P + kArrowHalfBase, Y0 + kArrowDrawnDepth}, {P - kArrowHalfBase, Y0 + kArrowDrawnDepth},
                 light);
        Y0 += kArrowSize;
        break;
    case Down:
        triangle({P, Y1}, {P + kArrowHalfBase, Y1 - kArrowDrawnDepth}, {P - kArrowHalfBase, Y1 - kArrowDrawnDepth},
                 dark);
        Y1 -= kArrowSize;
        break;
    case Left:
        triangle({X0, P}, {X0 + kArrowDrawnDepth, P - kArrowHalfBase}, {X0 + kArrowDrawnDepth, P + kArrowHalfBase},
                 light);
        X0 += kArrowSize;
        break;
    case Right:
        triangle({X1, P}, {X1 - kArrowDrawnDepth, P - kArrowHalfBase}, {X1 - kArrowDrawnDepth, P + kArrowHalfBase},
                 dark);
        X1 -= kArrowSize;
        break;
    default: break;
    }

    const Rect body(X0, Y0, X1 - X0, Y1 - Y0);
    const bool sideways = arrowDirection_ == Left || arrowDirection_ == Right;
    // The rounded clip applies until the matching restore, so later drawing in this context is
    // unaffected.
    context.saveGState();
    context.beginPath();
    context.addRoundedRect(body, kCornerRadius);
    context.clip();
    context.drawLinearGradient(platform::Gradient{{light, dark}, {0, 1}}, {X0, Y0},
                               sideways ? Point{X1, Y0} : Point{X0, Y1});
    context.restoreGState();
}

// The caller must supply count locations and 4 * count components; neither length is checked.
std::shared_ptr<platform::Image> KxMenuView::gradientImageWithSize(Size size, const double* locations,
                                                                   const double* components, size_t count) {
    auto bitmap = platform::CairoContext::bitmap(size, ui::Screen::main().scale(), false);
    // An empty size (rows of the minimum width leave no room for a line) has no image.
    if (!bitmap) return nullptr;
    platform::Gradient gradient;
    for (size_t i = 0; i < count; ++i) {
        const double* c = components + 4 * i;
        gradient.colors.push_back(Color::rgba(c[0], c[1], c[2], c[3]));
        gradient.locations.push_back(locations[i]);
    }
    bitmap->drawLinearGradient(gradient, {0, 0}, {size.width, 0});
    return bitmap->takeImage();
}

std::shared_ptr<platform::Image> KxMenuView::selectedImage(Size size) {
    const double locations[] = {0, 1};
    const double components[] = {0.216, 0.471, 0.871, 1, 0.059, 0.353, 0.839, 1};
    return gradientImageWithSize(size, locations, components, 2);
}

std::shared_ptr<platform::Image> KxMenuView::gradientLine(Size size) {
    // The same grey at five stops, with alpha rising from 0.1 at the ends to 0.7 in the middle, so
    // the line fades out to both sides.
    const double locations[] = {0, 0.2, 0.5, 0.8, 1};
    const double components[] = {0.44, 0.44, 0.44, 0.1,  0.44, 0.44, 0.44, 0.4,  0.44, 0.44,
                                 0.44, 0.7,  0.44, 0.44, 0.44, 0.4,  0.44, 0.44, 0.44, 0.1};
    return gradientImageWithSize(size, locations, components, 5);
}
