/*
 * Records drawing calls as closures and plays them back in order on another context. Each method
 * captures its arguments by value and appends one closure, so a recording does not depend on the
 * caller's objects staying alive. The current path, colours and clip are not modelled here; they
 * take shape in the target during replay. The transform is the exception: it is also tracked while
 * recording, so that ctm() can answer before there is a target.
 */
#include "platform/graphics/DisplayList.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"

#include <utility>

namespace platform {

// Can run repeatedly, since the closures leave their captured values unchanged. No save or restore
// is put around the calls, so state they change stays changed in the target; a caller that needs
// its state back must bracket the replay. The target must not be this list, because recording
// would grow calls_ during the loop.
void DisplayList::replay(GraphicsContext& target) const {
    for (const auto& call : calls_) call(target);
}

// The transform is the one piece of state mirrored here, so it is all that saved_ has to hold.
void DisplayList::saveGState() {
    saved_.push_back(ctm_);
    add([](GraphicsContext& c) { c.saveGState(); });
}

void DisplayList::restoreGState() {
    // An unmatched restore is dropped and not recorded. Played back, it would pop a state that the
    // target had saved before the replay began.
    if (saved_.empty()) return;
    ctm_ = saved_.back();
    saved_.pop_back();
    add([](GraphicsContext& c) { c.restoreGState(); });
}

void DisplayList::translate(double tx, double ty) {
    // The new transform is the receiver of concat and the old one its argument, here and in the
    // three methods below. The order matters: a translation recorded after a scale differs from
    // one recorded before it.
    ctm_ = AffineTransform::translation(tx, ty).concat(ctm_);
    add([=](GraphicsContext& c) { c.translate(tx, ty); });
}

void DisplayList::scale(double sx, double sy) {
    ctm_ = AffineTransform::scale(sx, sy).concat(ctm_);
    add([=](GraphicsContext& c) { c.scale(sx, sy); });
}

void DisplayList::rotate(double angle) {
    ctm_ = AffineTransform::rotation(angle).concat(ctm_);
    add([=](GraphicsContext& c) { c.rotate(angle); });
}

void DisplayList::concatCTM(const AffineTransform& t) {
    ctm_ = t.concat(ctm_);
    add([=](GraphicsContext& c) { c.concatCTM(t); });
}

void DisplayList::setLineWidth(double width) {
    add([=](GraphicsContext& c) { c.setLineWidth(width); });
}

void DisplayList::setLineCap(LineCap cap) {
    add([=](GraphicsContext& c) { c.setLineCap(cap); });
}

void DisplayList::setLineJoin(LineJoin join) {
    add([=](GraphicsContext& c) { c.setLineJoin(join); });
}

void DisplayList::setMiterLimit(double limit) {
    add([=](GraphicsContext& c) { c.setMiterLimit(limit); });
}

void DisplayList::setLineDash(double phase, const std::vector<double>& lengths) {
    // Capturing the reference parameter by value copies the vector itself, so the caller may
    // change or free its own.
    add([=](GraphicsContext& c) { c.setLineDash(phase, lengths); });
}

void DisplayList::setFillColor(const Color& color) {
    add([=](GraphicsContext& c) { c.setFillColor(color); });
}

void DisplayList::setStrokeColor(const Color& color) {
    add([=](GraphicsContext& c) { c.setStrokeColor(color); });
}

void DisplayList::setAlpha(double alpha) {
    add([=](GraphicsContext& c) { c.setAlpha(alpha); });
}

void DisplayList::setShouldAntialias(bool antialias) {
    add([=](GraphicsContext& c) { c.setShouldAntialias(antialias); });
}

void DisplayList::setShadow(Size offset, double blur, std::optional<Color> color) {
    add([=](GraphicsContext& c) { c.setShadow(offset, blur, color); });
}

void DisplayList::beginPath() {
    add([](GraphicsContext& c) { c.beginPath(); });
}

void DisplayList::moveTo(Point p) {
    add([=](GraphicsContext& c) { c.moveTo(p); });
}

void DisplayList::lineTo(Point p) {
    add([=](GraphicsContext& c) { c.lineTo(p); });
}

void DisplayList::curveTo(Point control1, Point control2, Point end) {
    add([=](GraphicsContext& c) { c.curveTo(control1, control2, end); });
}

void DisplayList::quadCurveTo(Point control, Point end) {
    add([=](GraphicsContext& c) { c.quadCurveTo(control, end); });
}

void DisplayList::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    add([=](GraphicsContext& c) { c.addArc(center, radius, startAngle, endAngle, clockwise); });
}

void DisplayList::addRect(const Rect& r) {
    add([=](GraphicsContext& c) { c.addRect(r); });
}

void DisplayList::addRoundedRect(const Rect& r, double radius, unsigned corners) {
    add([=](GraphicsContext& c) { c.addRoundedRect(r, radius, corners); });
}

void DisplayList::addEllipse(const Rect& r) {
    add([=](GraphicsContext& c) { c.addEllipse(r); });
}

void DisplayList::addLines(const std::vector<Point>& points) {
    add([=](GraphicsContext& c) { c.addLines(points); });
}

void DisplayList::addPath(const Path& path) {
    add([=](GraphicsContext& c) { c.addPath(path); });
}

void DisplayList::adoptPath(Path&& path) {
    // Moves the path into the closure, which spares the copy addPath makes. The closure sees it as
    // const, so each replay reads the same path.
    add([path = std::move(path)](GraphicsContext& c) { c.addPath(path); });
}

void DisplayList::closePath() {
    add([](GraphicsContext& c) { c.closePath(); });
}

void DisplayList::fillPath(FillRule rule) {
    add([=](GraphicsContext& c) { c.fillPath(rule); });
}

void DisplayList::strokePath() {
    add([](GraphicsContext& c) { c.strokePath(); });
}

void DisplayList::drawPath(PathDrawingMode mode) {
    add([=](GraphicsContext& c) { c.drawPath(mode); });
}

void DisplayList::strokeEachLine(std::vector<Point> points) {
    // The points are moved in when recording but copied at each replay, because strokeEachLine
    // takes its vector by value; the held ones remain for the next replay.
    add([points = std::move(points)](GraphicsContext& c) { c.strokeEachLine(points); });
}

void DisplayList::clip(FillRule rule) {
    add([=](GraphicsContext& c) { c.clip(rule); });
}

void DisplayList::clearRect(const Rect& r) {
    // Set once and not reset, whatever the size of the rectangle.
    clears_ = true;
    add([=](GraphicsContext& c) { c.clearRect(r); });
}

void DisplayList::drawLinearGradient(const Gradient& gradient, Point start, Point end, bool drawsBeforeStart,
                                     bool drawsAfterEnd) {
    add([=](GraphicsContext& c) { c.drawLinearGradient(gradient, start, end, drawsBeforeStart, drawsAfterEnd); });
}

void DisplayList::drawText(const AttributedString& text, Point at) {
    add([=](GraphicsContext& c) { c.drawText(text, at); });
}

void DisplayList::drawText(const AttributedString& text, const Rect& rect, TextLayoutOptions options) {
    add([=](GraphicsContext& c) { c.drawText(text, rect, options); });
}

// The image must already be owned by a shared_ptr, since shared_from_this throws std::bad_weak_ptr
// otherwise.
void DisplayList::drawImage(const Image& image, const Rect& rect) {
    // Images are shared and immutable: holding one keeps what was drawn.
    auto held = std::static_pointer_cast<const Image>(image.shared_from_this());
    add([=](GraphicsContext& c) { c.drawImage(*held, rect); });
}

} // namespace platform
