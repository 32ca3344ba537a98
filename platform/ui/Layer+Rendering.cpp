#include "platform/ui/Layer.h"

#include "platform/graphics/CairoContext.h"
#include "platform/graphics/DisplayList.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ShapeLayer.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

double cornerOf(const Layer& layer) {
    const Rect& b = layer.bounds();
    return std::clamp(layer.cornerRadius(), 0.0, std::min(b.size.width, b.size.height) / 2);
}

void addShape(GraphicsContext& c, const Rect& r, double radius) {
    c.beginPath();
    if (radius > 0)
        c.addRoundedRect(r, radius);
    else
        c.addRect(r);
}

// Where contents of a size go in the bounds under a gravity.
Rect placed(Size content, const Rect& b, ContentsGravity gravity) {
    double w = content.width, h = content.height;
    auto at = [&](double fx, double fy) {
        return Rect(b.origin.x + (b.size.width - w) * fx, b.origin.y + (b.size.height - h) * fy, w, h);
    };
    switch (gravity) {
    case ContentsGravity::Resize: return b;
    case ContentsGravity::ResizeAspect:
    case ContentsGravity::ResizeAspectFill: {
        if (w <= 0 || h <= 0) return b;
        double sx = b.size.width / w, sy = b.size.height / h;
        double s = gravity == ContentsGravity::ResizeAspect ? std::min(sx, sy) : std::max(sx, sy);
        w *= s;
        h *= s;
        return at(0.5, 0.5);
    }
    case ContentsGravity::Center: return at(0.5, 0.5);
    case ContentsGravity::Top: return at(0.5, 0);
    case ContentsGravity::Bottom: return at(0.5, 1);
    case ContentsGravity::Left: return at(0, 0.5);
    case ContentsGravity::Right: return at(1, 0.5);
    case ContentsGravity::TopLeft: return at(0, 0);
    case ContentsGravity::TopRight: return at(1, 0);
    case ContentsGravity::BottomLeft: return at(0, 1);
    case ContentsGravity::BottomRight: return at(1, 1);
    }
    return b;
}

// The mask's shape in the masked layer's coordinates: a shape layer's path, else the mask's frame.
void clipToMask(GraphicsContext& c, const Layer& mask) {
    AffineTransform toOwner = mask.transformToSuperlayer();
    c.beginPath();
    if (auto shape = dynamic_cast<const ShapeLayer*>(&mask); shape && shape->path())
        c.addPath(shape->path()->transformed(toOwner));
    else
        c.addRect(mask.frame());
    c.clip();
}

// The area a layer draws over in its own coordinates: its bounds and every visible sublayer's reach.
Rect drawnExtent(const Layer& layer) {
    Rect extent = layer.bounds();
    if (layer.masksToBounds()) return extent;
    for (const auto& sub : layer.sublayers())
        if (!sub->hidden()) extent = extent.unionWith(sub->transformToSuperlayer().apply(drawnExtent(*sub)));
    return extent;
}

} // namespace

void Layer::renderInContext(GraphicsContext& context, double pixelScale) const { render(context, 1, true, pixelScale); }

void Layer::render(GraphicsContext& c, double parentAlpha, bool root, double scale) const {
    if (hidden_) return;
    double alpha = parentAlpha * std::clamp(opacity_, 0.0, 1.0);
    if (alpha <= 0) return;
    const AffineTransform toSuperlayer = root ? AffineTransform{} : transformToSuperlayer();
    // A layer scaled to nothing shows nothing; drawing through its flat matrix would spoil the whole context.
    if (toSuperlayer.a * toSuperlayer.d - toSuperlayer.b * toSuperlayer.c == 0) return;
    c.saveGState();
    if (root)
        c.translate(-bounds_.origin.x, -bounds_.origin.y);
    else
        c.concatCTM(toSuperlayer);
    c.setAlpha(alpha);
    if (mask_) clipToMask(c, *mask_);

    const Rect& b = bounds_;
    double radius = cornerOf(*this);
    // What the layer draws over its background: contents, drawn content, shape, sublayers and border.
    auto drawBody = [&](GraphicsContext& g, double bodyAlpha, double bodyScale) {
        // Own content: the contents image, then what was drawn, then a shape; kept inside the bounds.
        g.saveGState();
        addShape(g, b, masksToBounds_ ? radius : 0);
        g.clip();
        if (contents_) g.drawImage(*contents_, placed(contents_->size(), b, contentsGravity_));
        if (content_) {
            auto offscreen = content_->clears() && bodyScale > 0 ? CairoContext::bitmap(b.size, bodyScale) : nullptr;
            if (offscreen) {
                // Drawing that clears pixels clears them in this layer only, as in its own backing store.
                offscreen->translate(-b.origin.x, -b.origin.y);
                content_->replay(*offscreen);
                if (auto image = offscreen->takeImage()) g.drawImage(*image, b);
            } else {
                content_->replay(g);
            }
        }
        renderShape(g);
        g.restoreGState();

        if (!sublayers_.empty()) {
            if (masksToBounds_) {
                g.saveGState();
                addShape(g, b, radius);
                g.clip();
            }
            std::vector<const Layer*> ordered;
            for (auto& sub : sublayers_) ordered.push_back(sub.get());
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const Layer* x, const Layer* y) { return x->zPosition_ < y->zPosition_; });
            for (const Layer* sub : ordered) sub->render(g, bodyAlpha, false, bodyScale);
            if (masksToBounds_) g.restoreGState();
        }

        if (borderWidth_ > 0 && borderColor_.alpha > 0 && b.size.width > borderWidth_ && b.size.height > borderWidth_) {
            double half = borderWidth_ / 2;
            g.setStrokeColor(borderColor_);
            g.setLineWidth(borderWidth_);
            g.setLineDash(0, {});
            addShape(g, b.insetBy(half, half), std::max(0.0, radius - half));
            g.strokePath();
        }
    };
    bool hasBackground = backgroundColor_ && backgroundColor_->alpha > 0;
    bool hasShadow = shadowColor_ && shadowColor_->alpha > 0 && shadowOpacity_ > 0;
    auto setShadow = [&] {
        c.setShadow(shadowOffset_, shadowRadius_, shadowColor_->withAlpha(shadowColor_->alpha * shadowOpacity_));
    };
    if (hasBackground) {
        c.saveGState();
        if (hasShadow) setShadow();
        c.setFillColor(*backgroundColor_);
        addShape(c, b, radius);
        c.fillPath();
        c.restoreGState();
    } else if (hasShadow && !masksToBounds_ && scale > 0) {
        // Without a background the shadow follows the alpha of what the layer draws, so the body is drawn once
        // into a bitmap of its own, placed on whole device pixels so that it lands on the same pixels.
        Rect extent = drawnExtent(*this);
        const AffineTransform ctm = c.ctm();
        if (ctm.b == 0 && ctm.c == 0 && ctm.a > 0 && ctm.d > 0) {
            const Point at = ctm.apply(extent.origin);
            extent.origin.x -= (at.x * scale - std::floor(at.x * scale)) / (ctm.a * scale);
            extent.origin.y -= (at.y * scale - std::floor(at.y * scale)) / (ctm.d * scale);
            extent.size.width = (std::ceil(extent.size.width * ctm.a * scale - 1e-9) + 1) / (ctm.a * scale);
            extent.size.height = (std::ceil(extent.size.height * ctm.d * scale - 1e-9) + 1) / (ctm.d * scale);
        }
        const double pixels = scale * std::max(ctm.a, ctm.d);
        if (auto offscreen = pixels > 0 ? CairoContext::bitmap(extent.size, pixels) : nullptr) {
            offscreen->translate(-extent.origin.x, -extent.origin.y);
            drawBody(*offscreen, 1, pixels);
            if (auto image = offscreen->takeImage()) {
                c.saveGState();
                setShadow();
                c.drawImage(*image, extent);
                c.restoreGState();
            }
            c.restoreGState();
            return;
        }
    }
    drawBody(c, alpha, scale);
    c.restoreGState();
}

} // namespace platform::ui
