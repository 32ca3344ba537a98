/*
 * Lays out, draws and handles touches for an alert or action sheet in one view, without subviews
 * for the buttons. computeLayout derives the geometry from the current bounds, texts and buttons,
 * and drawing, hit testing and the frame queries all call it, so they agree with one another.
 * Button rectangles keep the index order of buttons_ whatever their place on screen, and that
 * index is what the tap handler receives. A touch must begin and end on the same button to count.
 */
#include "platform/ui/AlertPanelView.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace platform::ui {

namespace {
constexpr double kTextInset = 16;
constexpr double kSheetMargin = 10;
constexpr double kSheetGap = 8;
constexpr Color kDim = Color::white(0, 0.4);
constexpr Color kPanel = Color::white(0.97);
constexpr Color kSeparator = Color::white(0, 0.2);
constexpr Color kBlue = Color::rgba(0, 122.0 / 255, 1);
constexpr Color kRed = Color::rgba(1, 59.0 / 255, 48.0 / 255);
constexpr Color kGray = Color::white(0.56);

AttributedString titleText(AlertPanelView::Style style, const std::string& text) {
    TextAttributes attributes;
    bool alert = style == AlertPanelView::Style::Alert;
    attributes.font = Font::boldSystemFont(alert ? 17 : 13);
    attributes.foregroundColor = alert ? Color::blackColor() : kGray;
    ParagraphStyle paragraph;
    paragraph.alignment = TextAlignment::Center;
    attributes.paragraphStyle = paragraph;
    return AttributedString(text, attributes);
}

AttributedString messageText(AlertPanelView::Style style, const std::string& text) {
    TextAttributes attributes;
    attributes.font = Font::systemFont(13);
    attributes.foregroundColor = style == AlertPanelView::Style::Alert ? Color::blackColor() : kGray;
    ParagraphStyle paragraph;
    paragraph.alignment = TextAlignment::Center;
    attributes.paragraphStyle = paragraph;
    return AttributedString(text, attributes);
}

// Returns the full width offered, not the measured one, so that centred text is centred in the
// panel. The height is rounded up to whole points.
Size measure(const AttributedString& text, double width) {
    TextLayoutOptions options;
    options.maxSize = {width, TextLayoutOptions::kUnlimited};
    Size size = TextMeasurer::current().boundingSize(text, options);
    return {width, std::ceil(size.height)};
}
} // namespace

void AlertPanelView::init(Style style, const std::optional<std::string>& title,
                          const std::optional<std::string>& message, std::vector<Button> buttons, TapHandler onTap) {
    initWithFrame({});
    // The geometry depends on the bounds, so a resize has to repaint the view.
    layer()->setNeedsDisplayOnBoundsChange(true);
    style_ = style;
    title_ = title;
    message_ = message;
    buttons_ = std::move(buttons);
    onTap_ = std::move(onTap);
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
}

void AlertPanelView::setButtons(std::vector<Button> buttons) {
    buttons_ = std::move(buttons);
    setNeedsLayout();
    setNeedsDisplay();
}

void AlertPanelView::setTexts(const std::optional<std::string>& title, const std::optional<std::string>& message) {
    title_ = title;
    message_ = message;
    setNeedsLayout();
    setNeedsDisplay();
}

// Places texts and buttons relative to the panel's corner first, because the panel's own position
// depends on their total height, then shifts them into view coordinates. out.buttons has one entry
// for each entry of buttons_, at the same index.
AlertPanelView::Layout AlertPanelView::computeLayout() const {
    Layout out;
    Rect b = bounds();
    bool alert = style_ == Style::Alert;
    double width = alert ? kAlertWidth : b.size.width - 2 * kSheetMargin;
    double textWidth = width - 2 * kTextInset;
    bool hasTitle = title_ && !title_->empty(), hasMessage = message_ && !message_->empty();

    // Stays 0 without texts, so the buttons start at the panel's top. In an alert, a title 21 high
    // and a message 16 high give 20 + 21 + 4 + 16 + 20 = 81.
    double header = 0;
    if (hasTitle || hasMessage) {
        header = alert ? 20 : 14;
        if (hasTitle) {
            Size size = measure(titleText(style_, *title_), textWidth);
            out.titleFrame = Rect(kTextInset, header, textWidth, size.height);
            header += size.height + (hasMessage ? 4 : 0);
        }
        if (hasMessage) {
            Size size = measure(messageText(style_, *message_), textWidth);
            out.messageFrame = Rect(kTextInset, header, textWidth, size.height);
            header += size.height;
        }
        header += alert ? 20 : 14;
    }

    // Display order: the cancel button last in a column; in an alert of two buttons it goes on the left.
    std::vector<size_t> order;
    // Only the first cancel button gets the special place; a further one stays in order with the
    // rest.
    std::optional<size_t> cancel;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].kind == ButtonKind::Cancel && !cancel)
            cancel = i;
        else
            order.push_back(i);
    }
    out.buttons.assign(buttons_.size(), Rect{});
    if (alert) {
        double y = header;
        if (buttons_.size() == 2) {
            // With a cancel button, order holds exactly the other one. Without one, the buttons
            // keep their order from left to right.
            size_t left = cancel ? *cancel : 0, right = cancel ? order.front() : 1;
            out.buttons[left] = Rect(0, y, width / 2, kAlertButtonHeight);
            out.buttons[right] = Rect(width / 2, y, width / 2, kAlertButtonHeight);
            y += kAlertButtonHeight;
        } else {
            if (cancel) order.push_back(*cancel);
            for (size_t i : order) {
                out.buttons[i] = Rect(0, y, width, kAlertButtonHeight);
                y += kAlertButtonHeight;
            }
        }
        // Here y is the panel's full height. In a 320 by 568 view, a header of 81 and one row of
        // buttons make 125, so the panel's corner is at (25, 222), rounded to whole points.
        out.panel = Rect(std::round((b.size.width - width) / 2), std::round((b.size.height - y) / 2), width, y);
    } else {
        // A sheet is stacked upwards from the bottom margin. In a view 568 high with no texts, a
        // cancel button and two others, the cancel group spans 501 to 558, the gap ends at 493,
        // and the upper group of 114 starts at 379.
        double groupHeight = header + kSheetButtonHeight * static_cast<double>(order.size());
        double bottom = b.size.height - kSheetMargin;
        if (cancel) {
            out.cancelGroup = Rect(kSheetMargin, bottom - kSheetButtonHeight, width, kSheetButtonHeight);
            bottom = out.cancelGroup.minY() - kSheetGap;
        }
        out.panel = Rect(kSheetMargin, bottom - groupHeight, width, groupHeight);
        double y = header;
        for (size_t i : order) {
            out.buttons[i] = Rect(0, y, width, kSheetButtonHeight);
            y += kSheetButtonHeight;
        }
        // The cancel button lies outside the panel but is still stored relative to it, since the
        // shift below moves every button: 501 - 379 = 122 here, and 501 again afterwards.
        if (cancel)
            out.buttons[*cancel] = Rect(0, out.cancelGroup.minY() - out.panel.minY(), width, kSheetButtonHeight);
    }
    // Texts and buttons were placed relative to the panel.
    auto shift = [&](Rect& r) {
        // Empty rectangles mark absent texts and must stay empty, as drawRect tests for that.
        if (!r.isEmpty()) r = r.offsetBy(out.panel.minX(), out.panel.minY());
    };
    shift(out.titleFrame);
    shift(out.messageFrame);
    for (auto& r : out.buttons) shift(r);
    return out;
}

void AlertPanelView::layoutSubviews() {
    layout_ = computeLayout();
    setNeedsDisplay();
}

Rect AlertPanelView::panelFrame() const { return computeLayout().panel; }

Rect AlertPanelView::buttonFrame(size_t index) const {
    // Computed afresh, so the answer is current even when a layout pass is still pending; an index
    // out of range gives an empty rectangle.
    auto layout = computeLayout();
    return index < layout.buttons.size() ? layout.buttons[index] : Rect{};
}

std::optional<size_t> AlertPanelView::buttonIndexWithTitle(const std::string& title) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].title == title) return i;
    return std::nullopt;
}

void AlertPanelView::tapButton(size_t index) {
    if (index >= buttons_.size() || !buttons_[index].enabled || !onTap_) return;
    // The handler may close the alert and release this view, so both the view and the function are
    // held during the call.
    auto keep = shared_from_this();
    auto handler = onTap_;
    handler(index);
}

void AlertPanelView::touchesBegan(const TouchSet& touches, const Event*) {
    // Forgets an earlier press first, so a touch outside the buttons leaves nothing to fire.
    pressed_.reset();
    if (touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    auto layout = computeLayout();
    for (size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].contains(p)) pressed_ = i;
}

void AlertPanelView::touchesEnded(const TouchSet& touches, const Event*) {
    auto pressed = pressed_;
    pressed_.reset();
    if (touches.empty() || !pressed) return;
    Point p = touches.front()->locationInView(this);
    // Lifting the finger elsewhere cancels the tap. Disabled buttons can be pressed too, but
    // tapButton turns them away.
    if (buttonFrame(*pressed).contains(p)) tapButton(*pressed);
}

void AlertPanelView::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    auto layout = computeLayout();
    context->setFillColor(kDim);
    context->fillRect(bounds());
    double radius = style_ == Style::Alert ? 13 : 14;
    // The cancel group is empty for alerts and for sheets without a cancel button.
    for (const Rect& group : {layout.panel, layout.cancelGroup}) {
        if (group.isEmpty()) continue;
        context->setFillColor(kPanel);
        context->beginPath();
        context->addRoundedRect(group, radius);
        context->fillPath();
    }
    if (title_ && !layout.titleFrame.isEmpty()) context->drawText(titleText(style_, *title_), layout.titleFrame);
    if (message_ && !layout.messageFrame.isEmpty())
        context->drawText(messageText(style_, *message_), layout.messageFrame);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Rect& r = layout.buttons[i];
        const Button& button = buttons_[i];
        context->setFillColor(kSeparator);
        context->fillRect(Rect(r.minX(), r.minY(), r.size.width, 0.5));
        // Only the right button of a side by side pair starts past the panel's left edge, so only
        // it gets the vertical line.
        if (style_ == Style::Alert && r.minX() > layout.panel.minX())
            context->fillRect(Rect(r.minX(), r.minY(), 0.5, r.size.height));
        TextAttributes attributes;
        bool bold = button.kind == ButtonKind::Cancel;
        attributes.font = bold ? Font::boldSystemFont(style_ == Style::Alert ? 17 : 20)
                               : Font::systemFont(style_ == Style::Alert ? 17 : 20);
        Color color = button.kind == ButtonKind::Destructive ? kRed : kBlue;
        // Disabled overrides the kind: a disabled destructive button is grey, not red.
        attributes.foregroundColor = button.enabled ? color : kGray;
        AttributedString text(button.title, attributes);
        Size size = TextMeasurer::current().boundingSize(text, {});
        context->drawText(text, Point{r.midX() - size.width / 2, r.midY() - size.height / 2});
    }
}

} // namespace platform::ui
