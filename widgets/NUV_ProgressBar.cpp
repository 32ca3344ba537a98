#include "widgets/NUV_ProgressBar.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "widgets/UILabel+NUV_Category.h"

#include <cmath>

using platform::Color;
using platform::GraphicsContext;
using platform::Path;
using platform::Point;
using platform::Rect;

namespace {

constexpr double kBandWidth = 15;
constexpr double kStripeWidth = 50;
// Narrower than this the bar has no room for a text.
constexpr double kMinTextWidth = 40;

std::optional<Color> opaque(const std::optional<Color>& color) {
    if (!color) return std::nullopt;
    return color->withAlpha(1.0);
}

// A label of the factory's kind drawing its text centred in the rect.
void drawCentredText(const std::string& text, const Rect& rect, double fontSize, const std::optional<Color>& color) {
    auto label = NUV_Category::nuv_createLable(rect, text, platform::TextAlignment::Center,
                                               platform::Font::boldSystemFont(fontSize), opaque(color), std::nullopt);
    label->setCenter({rect.midX(), rect.midY()});
    label->drawTextInRect(rect);
}

} // namespace

NUV_ProgressBar::~NUV_ProgressBar() { stopTimer(); }

void NUV_ProgressBar::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    initialize();
}

void NUV_ProgressBar::initialize() {
    setBackgroundColor(Color::clearColor());
    bAnimate_ = true;
    bShowText = true;
}

void NUV_ProgressBar::setBAnimate(bool animate) {
    bAnimate_ = animate;
    animationOn_ = animate;
    stopTimer();
    if (animate) startTimer();
}

void NUV_ProgressBar::startTimer() {
    std::weak_ptr<NUV_ProgressBar> weak = sharedAs<NUV_ProgressBar>();
    timer_ = platform::RunLoop::main().scheduleTimer(kStepInterval, true, [weak](platform::Timer&) {
        if (auto bar = weak.lock()) bar->incrementOffset();
    });
}

void NUV_ProgressBar::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void NUV_ProgressBar::didMoveToWindow() {
    View::didMoveToWindow();
    // A bar off screen does not step; it carries on when it is shown again.
    if (!window())
        stopTimer();
    else if (animationOn_ && !timer_)
        startTimer();
}

Color NUV_ProgressBar::progressColor() const { return progressColor_.value_or(Color::rgba(0.07, 0.56, 1.0, 1.0)); }

void NUV_ProgressBar::setProgressColor(const std::optional<Color>& color) {
    progressColor_ = color;
    gradientProgress_.reset();
}

void NUV_ProgressBar::setProgress(double progress) {
    progress_ = progress;
    setNeedsDisplay();
    layoutIfNeeded();
}

double NUV_ProgressBar::borderRadius() const { return borderRadius_.value_or(frame().size.height / 2); }

double NUV_ProgressBar::stripeWidth() {
    stripeWidth_ = type == 1 ? kBandWidth : kStripeWidth;
    return stripeWidth_;
}

void NUV_ProgressBar::incrementOffset() {
    if (offset >= 0)
        offset = -stripeWidth();
    else
        offset += 1;
    setNeedsDisplay();
}

void NUV_ProgressBar::drawRect(const Rect& rect) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return;
    if (bShowBottomInfo && bottomInfoText) {
        progressRect = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height / 2};
        bottomInfoRect = {rect.origin.x, rect.size.height / 2, rect.size.width, rect.size.height / 2};
        drawBottomLabel(*context, bottomInfoRect);
    }
    // Without the line under it the bar takes the whole rect, unless its place was set from outside.
    const Rect bar = progressRect.isEmpty() ? rect : progressRect;
    drawProgressBackground(*context, bar);
    if (progress_ > 0) drawProgress(*context, bar);
}

void NUV_ProgressBar::drawProgressBackground(GraphicsContext& context, const Rect& rect) {
    context.saveGState();
    const double radius = float(borderRadius());
    const Path rounded = Path::roundedRect(rect, radius);
    context.setFillColor(progressBackgroundColor.value_or(Color::rgba(0.51, 0.51, 0.51, 1)));
    context.addRoundedRect(rect, radius);
    context.fillPath();

    // The inner shadow: a ring around the track, drawn a whole width to the left so that only its shadow falls
    // inside the clip, as a dark rim along the inside of the track.
    Path ring = Path::rect({-10, -10, rect.size.width + 10, rect.size.height + 10});
    ring.addPath(rounded);
    const double shift = std::round(rect.size.width);
    context.saveGState();
    context.setShadow({shift + 0.6, 1.1}, 5, Color::blackColor().withAlpha(0.7));
    context.addRoundedRect(rect, radius);
    context.clip();
    context.addPath(ring.transformed(platform::AffineTransform::translation(-shift, 0)));
    context.setFillColor(Color::lightGrayColor());
    context.fillPath(platform::FillRule::EvenOdd);
    context.restoreGState();

    // Everything after this is cut to the track's shape.
    context.addRoundedRect(rect, radius);
    context.clip();
}

void NUV_ProgressBar::drawProgress(GraphicsContext& context, const Rect& frame) {
    const double inset = progress_ > 0.03 ? 0.5 : -0.5;
    const Rect r{inset, 0.5, frame.size.width * progress_ - 2 * inset, frame.size.height - 1};
    const double radius = float(borderRadius());
    if (bFlat) {
        context.setFillColor(progressColor());
        context.addRoundedRect(r, radius);
        context.fillPath();
    } else {
        context.saveGState();
        context.addRoundedRect(r, radius);
        context.clip();
        context.drawLinearGradient({{Color::redColor(), boardColor.value_or(Color::clearColor())}, {0, 1}},
                                   {r.size.width / 2, 0}, {r.size.width / 2, r.size.height});
        context.restoreGState();
    }
    if (progress_ != 1.0) {
        if (type == 0)
            drawStripes(context, r);
        else if (type == 1)
            drawGradients(context, r);
    }
    if (boardColor) context.setStrokeColor(*boardColor);
    context.addRoundedRect(r, radius);
    context.strokePath();
    if (bShowText) drawRightAlignedLabelInRect(frame);
}

void NUV_ProgressBar::drawStripes(GraphicsContext& context, const Rect& rect) {
    const double s = stripeWidth();
    context.saveGState();
    context.addRoundedRect(rect, float(borderRadius()));
    context.clip();
    context.setFillColor(Color::whiteColor().withAlpha(0.2));
    for (double x = offset; x < rect.size.width; x += s) {
        context.saveGState();
        context.moveTo({x, rect.size.height});
        context.lineTo({x + 0.25 * s, 0});
        context.lineTo({x + 0.75 * s, 0});
        context.lineTo({x + 0.5 * s, rect.size.height});
        context.closePath();
        context.fillPath();
        context.restoreGState();
    }
    context.restoreGState();
}

void NUV_ProgressBar::drawGradients(GraphicsContext& context, const Rect& rect) {
    stripeSize = {stripeWidth(), rect.size.height};
    context.saveGState();
    context.addRoundedRect(rect, float(borderRadius()));
    context.clip();
    if (const auto& band = bandImage())
        for (double x = offset; x < rect.size.width; x += stripeWidth()) context.drawImageAt(*band, {x, 0});
    context.restoreGState();
}

// Made once at the first band's size and kept until the fill colour changes.
const std::shared_ptr<platform::Image>& NUV_ProgressBar::bandImage() {
    if (!gradientProgress_ && stripeSize.width > 0 && stripeSize.height > 0) {
        auto bitmap = platform::CairoContext::bitmap(stripeSize, 1);
        const Color band = boardColor.value_or(Color::clearColor()).withAlpha(0.3);
        bitmap->drawLinearGradient({{Color::clearColor(), band, Color::clearColor()}, {0, 0.5, 1.0}},
                                   {0, stripeSize.height / 2}, {stripeSize.width, stripeSize.height / 2});
        gradientProgress_ = bitmap->takeImage();
    }
    return gradientProgress_;
}

void NUV_ProgressBar::drawRightAlignedLabelInRect(const Rect& rect) {
    if (rect.size.width <= kMinTextWidth) return;
    const std::string text = progressText ? *progressText : platform::text::format("%.0f%%", progress_ * 100);
    drawCentredText(text, rect, 17, textColor);
}

void NUV_ProgressBar::drawBottomLabel(GraphicsContext& context, const Rect& rect) {
    const std::optional<Color> color = bottomInfoTextColor ? bottomInfoTextColor : textColor;
    if (color) {
        context.setStrokeColor(*color);
        context.setFillColor(*color);
    }
    if (rect.size.width <= kMinTextWidth) return;
    drawCentredText(bottomInfoText.value_or(""), rect, 14, color);
}
