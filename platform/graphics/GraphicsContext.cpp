/*
 * Builds the rectangle, ellipse and line calls from the abstract path and painting calls, so a
 * context that implements only those gets them too, and keeps the per-thread stack of current
 * contexts.
 */
#include "platform/graphics/GraphicsContext.h"

#include "platform/graphics/Image.h"

namespace platform {

void GraphicsContext::fillRect(const Rect& r) {
    beginPath();
    addRect(r);
    fillPath();
}

void GraphicsContext::strokeRect(const Rect& r) {
    beginPath();
    addRect(r);
    strokePath();
}

void GraphicsContext::fillEllipse(const Rect& r) {
    beginPath();
    addEllipse(r);
    fillPath();
}

void GraphicsContext::strokeEllipse(const Rect& r) {
    beginPath();
    addEllipse(r);
    strokePath();
}

void GraphicsContext::clipToRect(const Rect& r) {
    beginPath();
    addRect(r);
    clip();
}

void GraphicsContext::strokeLineSegments(const std::vector<Point>& points) {
    beginPath();
    // Comparing i + 1 with the size skips an odd last point and copes with an empty list, where
    // size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        moveTo(points[i]);
        lineTo(points[i + 1]);
    }
    strokePath();
}

void GraphicsContext::strokeEachLine(std::vector<Point> points) {
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        beginPath();
        moveTo(points[i]);
        lineTo(points[i + 1]);
        strokePath();
    }
}

void GraphicsContext::drawImageAt(const Image& image, Point at) { drawImage(image, Rect(at, image.size())); }

namespace {
// Holds plain pointers and owns nothing, so a pushed context has to live until its pop.
thread_local std::vector<GraphicsContext*> contextStack;
} // namespace

GraphicsContext* GraphicsContext::current() { return contextStack.empty() ? nullptr : contextStack.back(); }
void GraphicsContext::push(GraphicsContext* context) { contextStack.push_back(context); }
void GraphicsContext::pop() {
    if (!contextStack.empty()) contextStack.pop_back();
}

} // namespace platform
