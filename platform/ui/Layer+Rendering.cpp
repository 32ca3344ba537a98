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
    bool hasBackground = backgroundColor_ && backgroundColor_->alpha > 0;
    if (hasBackground) {
        c.saveGState();
        if (shadowColor_ && shadowOpacity_ > 0)
            c.setShadow(shadowOffset_, shadowRadius_, shadowColor_->withAlpha(shadowColor_->alpha * shadowOpacity_));
        c.setFillColor(*backgroundColor_);
        addShape(c, b, radius);
        c.fillPath();
        c.restoreGState();
    }

    // Own content: the contents image, then what was drawn, then a shape; kept inside the bounds.
    c.saveGState();
    addShape(c, b, masksToBounds_ ? radius : 0);
    c.clip();
    if (contents_) c.drawImage(*contents_, placed(contents_->size(), b, contentsGravity_));
    if (content_) {
        auto offscreen = content_->clears() && scale > 0 ? CairoContext::bitmap(b.size, scale) : nullptr;
        if (offscreen) {
            // Drawing that clears pixels clears them in this layer only, as in its own backing store.
            offscreen->translate(-b.origin.x, -b.origin.y);
            content_->replay(*offscreen);
            if (auto image = offscreen->takeImage()) c.drawImage(*image, b);
        } else {
            content_->replay(c);
        }
    }
    renderShape(c);
    c.restoreGState();

    if (!sublayers_.empty()) {
        if (masksToBounds_) {
            c.saveGState();
            addShape(c, b, radius);
            c.clip();
        }
        std::vector<const Layer*> ordered;
        for (auto& sub : sublayers_) ordered.push_back(sub.get());
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const Layer* x, const Layer* y) { return x->zPosition_ < y->zPosition_; });
        for (const Layer* sub : ordered) sub->render(c, alpha, false, scale);
        if (masksToBounds_) c.restoreGState();
    }

    if (borderWidth_ > 0 && borderColor_.alpha > 0 && b.size.width > borderWidth_ && b.size.height > borderWidth_) {
        double half = borderWidth_ / 2;
        c.setStrokeColor(borderColor_);
        c.setLineWidth(borderWidth_);
        c.setLineDash(0, {});
        addShape(c, b.insetBy(half, half), std::max(0.0, radius - half));
        c.strokePath();
    }
    c.restoreGState();
}

} // namespace platform::ui
