/*
 * Paints a segment button's decoration in layers: the mark chosen by segmentButtonType, then the
 * dot, then the arrow, so a later layer covers an earlier one. The public fields are plain values
 * read at draw time, so code that changes one must also ask for a redraw. The corner triangle
 * shares the mark's colour, while the chevrons follow the current title colour.
 */
#include "widgets/NUV_SegmentButton.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/UIView+UQ_Layout.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "skin/UQ_SkinCollector.h"

#include <vector>

using platform::Point;
using platform::Rect;

namespace {

// Uses the context's current fill colour, so callers set it first; the new path keeps earlier
// points out of the shape.
void fillPolygon(platform::GraphicsContext& context, const std::vector<Point>& points) {
    context.beginPath();
    context.addLines(points);
    context.closePath();
    context.fillPath();
}

void strokeOpenLine(platform::GraphicsContext& context, const std::vector<Point>& points) {
    context.beginPath();
    context.addLines(points);
    context.strokePath();
}

} // namespace

void NUV_SegmentButton::setBackgroundColor(const std::optional<platform::Color>& color) {
    Button::setBackgroundColor(color);
    setNeedsDisplay();
}

void NUV_SegmentButton::drawRect(const Rect& rect) {
    auto* context = platform::GraphicsContext::current();
    if (!context) return;
    drawMark(*context, rect.size.width, rect.size.height);
    if (leftType == 1 && leftMarkColor) {
        const double cy = UQ_Layout::centerY(*titleLabel());
        // leftMark_X is the dot's centre: with 20 the circle spans x 16 to 24.
        context->setFillColor(*leftMarkColor);
        context->fillEllipse(Rect(leftMark_X - 4, cy - 4, 8, 8));
    }
    drawArrow(*context);
}

void NUV_SegmentButton::drawMark(platform::GraphicsContext& context, double w, double h) {
    const double lh = fMarkLineHeight_W;
    const auto background = backgroundColor();
    const auto mark = markColor ? markColor->uq_color() : std::nullopt;
    switch (segmentButtonType) {
    case 0:
        // A button without a background colour shows what lies beneath it.
        if (background) {
            context.setFillColor(*background);
            context.fillRect(Rect(0, 0, w, h));
        }
        break;
    case 1:
        // With w 100, h 40, lh 3 and a length of 60, the bar starts at x 20, y 37, and the
        // background fills only the 37 points above it.
        if (fButtonLine_W == 0) fButtonLine_W = w;
        if (mark) {
            context.setFillColor(*mark);
            context.fillRect(Rect((w - fButtonLine_W) / 2, h - lh, fButtonLine_W, lh));
        }
        if (background) {
            context.setFillColor(*background);
            context.fillRect(Rect(0, 0, w, h - lh));
        }
        break;
    case 2: {
        if (!mark) break;
        // A width of 110 gives c 50: the notch runs from x 50 to 60 with its tip at 55, 5 points
        // above the bar.
        const double c = (w - 10) / 2;
        context.setFillColor(*mark);
        fillPolygon(context,
                    {{0, h - lh}, {c, h - lh}, {c + 5, h - lh - 5}, {c + 10, h - lh}, {w, h - lh}, {w, h}, {0, h}});
        break;
    }
    case 3: {
        if (!mark) break;
        const double m = (h - 10) / 2;
        context.setFillColor(*mark);
        fillPolygon(context,
                    {{w - lh, h}, {w - lh, m + 10}, {w - lh - 5, m + 5}, {w - lh, m}, {w - lh, 0}, {w, 0}, {w, h}});
        break;
    }
    default: break;
    }
}

void NUV_SegmentButton::drawArrow(platform::GraphicsContext& context) {
    if (segButtPointType < 1 || segButtPointType > 4) return;
    const double W = bounds().size.width, H = bounds().size.height;
    const auto& label = titleLabel();
    if (segButtPointType == 4) {
        const auto mark = markColor ? markColor->uq_color() : std::nullopt;
        if (!mark) return;
        const double R = UQ_Layout::right(*label), B = UQ_Layout::bottom(*label);
        context.setFillColor(*mark);
        fillPolygon(context, {{R + 7.5, B - 8}, {R + 7.5, B - 2}, {R + 2.5, B - 2}});
        return;
    }
    platform::TextAttributes attributes;
    attributes.font = label->font();
    const double tw = NUV_Manage::nuv_stringSize(currentTitle(), {W, H}, label->font(), attributes).width;
    // Right edge of a centred title: W 100 and a title width of 40 give 70.
    const double r = (W + tw) / 2;
    context.setStrokeColor(currentTitleColor());
    context.setLineWidth(1);
    if (segButtPointType == 1) {
        const double t = H / 3;
        double x1 = r + t / 4 + 3, x2 = x1 + t / 2;
        // After a long title the chevron would pass the button's edge, so it is moved back to end
        // 2 points inside, over the title if need be.
        if (x2 > W) {
            x2 = W - 2;
            x1 = x2 - t / 2;
        }
        strokeOpenLine(context, {{x1, (H - t) / 2 + 2}, {x2, H / 2}, {x1, (H + t) / 2 - 2}});
        return;
    }
    const double t = H / 5;
    // Centres the chevron in the space after the title: W 100, H 30 and r 70 give t 6 and xL 82.
    // The next check applies once that space is narrower than t.
    double xL = r + (W - r - t) / 2;
    if (xL + t > W) xL = W - 2 - t;
    const double yLow = (H + 2 * t / 3) / 2, yHigh = (H - 2 * t / 3) / 2;
    if (segButtPointType == 2)
        strokeOpenLine(context, {{xL, yLow}, {xL + t / 2, yHigh}, {xL + t, yLow}});
    else
        strokeOpenLine(context, {{xL, yHigh}, {xL + t / 2, yLow}, {xL + t, yHigh}});
}
