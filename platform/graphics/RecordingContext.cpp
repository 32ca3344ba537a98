/*
 * Turns drawing calls into lines of text, kept in call order, so that a test can compare what was
 * drawn. Setters keep in state_ the values that painting lines show; painting calls such as
 * fillRect() leave state_ alone and append the part they paint with, built by fillState(),
 * strokeState() or commonState(). saveGState() and restoreGState() push and pop whole copies of
 * state_ on saved_, so later painting lines get the old values back. Coordinates are written as
 * the caller passed them: the matrix is tracked for ctm() but neither applied to them nor shown in
 * painting lines.
 */
#include "platform/graphics/RecordingContext.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"

namespace platform {

namespace {

std::string num(double v) { return formatNumber(v); }

// Keeps the brackets for an empty list: {2, 3} gives "[2, 3]" and no values give "[]", so
// switching dashes off is still visible in the setLineDash line.
std::string numbers(const std::vector<double>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + num(values[i]);
    return out + "]";
}

// Separates with a space and adds no brackets, since each point brings its own braces. An empty
// list gives an empty string, and addLines then reads as the bare name.
std::string points(const std::vector<Point>& ps) {
    std::string out;
    for (size_t i = 0; i < ps.size(); ++i) out += (i ? " " : "") + toString(ps[i]);
    return out;
}

// In these three functions the last name is also the fallback: a value that matches none of the
// tests before it gets that name.
const char* capName(LineCap c) { return c == LineCap::Butt ? "butt" : c == LineCap::Round ? "round" : "square"; }
const char* joinName(LineJoin j) { return j == LineJoin::Miter ? "miter" : j == LineJoin::Round ? "round" : "bevel"; }
const char* ruleName(FillRule r) { return r == FillRule::Winding ? "winding" : "evenOdd"; }

std::string cornerNames(unsigned corners) {
    // Compared under the mask, so bits outside RectCornerAllCorners do not keep a full set from
    // reading as "all".
    if ((corners & RectCornerAllCorners) == RectCornerAllCorners) return "all";
    std::string out;
    const std::pair<unsigned, const char*> names[] = {{RectCornerTopLeft, "topLeft"},
                                                      {RectCornerTopRight, "topRight"},
                                                      {RectCornerBottomLeft, "bottomLeft"},
                                                      {RectCornerBottomRight, "bottomRight"}};
    // Names follow the order of the table, so equal masks give equal text: top right with bottom
    // left is "topRight|bottomLeft". A mask with none of the four bits ends as "none".
    for (auto [bit, name] : names)
        if (corners & bit) out += (out.empty() ? "" : "|") + std::string(name);
    return out.empty() ? "none" : out;
}

// Escapes the text so that the closing quote can be found and an operation stays on one line. It
// works byte by byte, which leaves multi-byte UTF-8 characters whole, as their bytes never equal
// these ASCII ones.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // A line end becomes a backslash and an n. A backslash in the text itself is doubled
        // above, so the two cannot be mistaken for each other.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// The attributes text is drawn with: the first run's font and colour, and how many runs follow.
std::string describeAttributes(const AttributedString& text) {
    std::string out;
    const auto& runs = text.runs();
    // Text without runs adds neither font nor colour to its line.
    if (runs.empty()) return out;
    const TextAttributes& a = runs[0].attributes;
    // A run that sets no font or colour is described with the default font and black, so both are
    // named whenever there is a run.
    Font font = a.font ? *a.font : AttributedString::defaultFont();
    out += " font=" + font.name() + " " + num(font.pointSize());
    out += " color=" + a.foregroundColor.value_or(Color::blackColor()).description();
    // Three runs give " +2 runs". The attributes of the later runs are not written, so a change in
    // them alone does not alter the line.
    if (runs.size() > 1) out += " +" + std::to_string(runs.size() - 1) + " runs";
    return out;
}

} // namespace

std::vector<std::string> RecordingContext::lines() const {
    std::vector<std::string> out;
    for (const Operation& op : operations_) out.push_back(op.text());
    return out;
}

// The name must match exactly; the operations found keep their call order, and an unknown name
// gives an empty list.
std::vector<std::string> RecordingContext::lines(const std::string& name) const {
    std::vector<std::string> out;
    for (const Operation& op : operations_)
        if (op.name == name) out.push_back(op.text());
    return out;
}

// The one place that appends to operations_. clear() empties that list only: state_ and saved_
// carry on, so lines recorded afterwards still show colours and widths set before it.
void RecordingContext::record(std::string name, std::string arguments) {
    operations_.push_back({std::move(name), std::move(arguments)});
}

// The state shared by fills, strokes, gradients, text and images. Each part starts with its own
// space, so callers append it directly and the defaults add nothing.
std::string RecordingContext::commonState() const {
    std::string out;
    if (state_.alpha != 1) out += " alpha=" + num(state_.alpha);
    // The colour alone decides whether there is a shadow; an offset or blur without one is not
    // shown.
    if (state_.shadowColor)
        out += " shadow=" + toString(state_.shadowOffset) + " " + num(state_.shadowBlur) + " " +
               state_.shadowColor->description();
    return out;
}

std::string RecordingContext::fillState() const { return "fill=" + state_.fill.description() + commonState(); }

std::string RecordingContext::strokeState() const {
    std::string out = "stroke=" + state_.stroke.description() + " width=" + num(state_.lineWidth);
    if (state_.cap != LineCap::Butt) out += " cap=" + std::string(capName(state_.cap));
    if (state_.join != LineJoin::Miter) out += " join=" + std::string(joinName(state_.join));
    // The lengths decide whether a dash is shown: a phase with no lengths leaves no trace here.
    if (!state_.dash.empty()) out += " dash=" + num(state_.dashPhase) + " " + numbers(state_.dash);
    return out + commonState();
}

// Copies the whole state, matrix included, so nested saves are independent of each other.
void RecordingContext::saveGState() {
    saved_.push_back(state_);
    record("saveGState");
}

void RecordingContext::restoreGState() {
    // A restore without a matching save keeps the current state, since back() on an empty vector
    // is undefined. The call is recorded either way, so unbalanced pairs show up in the lines.
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
    record("restoreGState");
}

// The matrix change and the recorded arguments are separate: ctm() gives the accumulated result,
// the line only this step.
void RecordingContext::translate(double tx, double ty) {
    state_.ctm = state_.ctm.translated(tx, ty);
    record("translate", num(tx) + ", " + num(ty));
}

void RecordingContext::scale(double sx, double sy) {
    state_.ctm = state_.ctm.scaled(sx, sy);
    record("scale", num(sx) + ", " + num(sy));
}

void RecordingContext::rotate(double angle) {
    state_.ctm = state_.ctm.rotated(angle);
    record("rotate", num(angle));
}

void RecordingContext::concatCTM(const AffineTransform& t) {
    // The new transform is the receiver and the current matrix the argument. The order matters:
    // swapping them gives another matrix as soon as a scale and a translation are mixed.
    state_.ctm = t.concat(state_.ctm);
    record("concatCTM", numbers({t.a, t.b, t.c, t.d, t.tx, t.ty}));
}

void RecordingContext::setLineWidth(double width) {
    state_.lineWidth = width;
    record("setLineWidth", num(width));
}

void RecordingContext::setLineCap(LineCap cap) {
    state_.cap = cap;
    record("setLineCap", capName(cap));
}

void RecordingContext::setLineJoin(LineJoin join) {
    state_.join = join;
    record("setLineJoin", joinName(join));
}

// Recorded but not kept in state_, so stroke lines do not mention it and restoreGState() has
// nothing to put back. setShouldAntialias() works the same way.
void RecordingContext::setMiterLimit(double limit) { record("setMiterLimit", num(limit)); }

// Empty lengths return to a solid line: this call reads "0 []" for phase 0, and later stroke lines
// have no dash part.
void RecordingContext::setLineDash(double phase, const std::vector<double>& lengths) {
    state_.dashPhase = phase;
    state_.dash = lengths;
    record("setLineDash", num(phase) + " " + numbers(lengths));
}

void RecordingContext::setFillColor(const Color& color) {
    state_.fill = color;
    record("setFillColor", color.description());
}

void RecordingContext::setStrokeColor(const Color& color) {
    state_.stroke = color;
    record("setStrokeColor", color.description());
}

void RecordingContext::setAlpha(double alpha) {
    state_.alpha = alpha;
    record("setAlpha", num(alpha));
}

void RecordingContext::setShouldAntialias(bool antialias) {
    record("setShouldAntialias", antialias ? "true" : "false");
}

// Without a colour the shadow is off and the line says "none". Offset and blur are stored all the
// same, but commonState() ignores them until a colour is set.
void RecordingContext::setShadow(Size offset, double blur, std::optional<Color> color) {
    state_.shadowOffset = offset;
    state_.shadowBlur = blur;
    state_.shadowColor = color;
    record("setShadow", color ? toString(offset) + " " + num(blur) + " " + color->description() : "none");
}

// Path calls are only recorded, no path is built up. A later fillPath or strokePath line therefore
// does not repeat the shape; it has to be read from the lines before it.
void RecordingContext::beginPath() { record("beginPath"); }
void RecordingContext::moveTo(Point p) { record("moveTo", toString(p)); }
void RecordingContext::lineTo(Point p) { record("lineTo", toString(p)); }
void RecordingContext::curveTo(Point c1, Point c2, Point end) { record("curveTo", points({c1, c2, end})); }
void RecordingContext::quadCurveTo(Point c, Point end) { record("quadCurveTo", points({c, end})); }

void RecordingContext::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    record("addArc", toString(center) + " " + num(radius) + " " + num(startAngle) + " " + num(endAngle) +
                         (clockwise ? " clockwise" : " counterclockwise"));
}

void RecordingContext::addRect(const Rect& r) { record("addRect", toString(r)); }

void RecordingContext::addRoundedRect(const Rect& r, double radius, unsigned corners) {
    record("addRoundedRect", toString(r) + " " + num(radius) + " corners=" + cornerNames(corners));
}

void RecordingContext::addEllipse(const Rect& r) { record("addEllipse", toString(r)); }
void RecordingContext::addLines(const std::vector<Point>& ps) { record("addLines", points(ps)); }
void RecordingContext::addPath(const Path& path) { record("addPath", path.description()); }
void RecordingContext::closePath() { record("closePath"); }

// The rule comes before the state, as in "fillPath evenOdd fill=…".
void RecordingContext::fillPath(FillRule rule) { record("fillPath", std::string(ruleName(rule)) + " " + fillState()); }

void RecordingContext::strokePath() { record("strokePath", strokeState()); }

void RecordingContext::drawPath(PathDrawingMode mode) {
    switch (mode) {
    case PathDrawingMode::Fill: return record("drawPath", "fill " + fillState());
    case PathDrawingMode::EOFill: return record("drawPath", "eoFill " + fillState());
    case PathDrawingMode::Stroke: return record("drawPath", "stroke " + strokeState());
    // The fill colour is written directly instead of through fillState(), because strokeState()
    // already ends with the common state. Using both would list alpha and shadow twice.
    case PathDrawingMode::FillStroke:
        return record("drawPath", "fillStroke fill=" + state_.fill.description() + " " + strokeState());
    case PathDrawingMode::EOFillStroke:
        return record("drawPath", "eoFillStroke fill=" + state_.fill.description() + " " + strokeState());
    }
}

void RecordingContext::clip(FillRule rule) { record("clip", ruleName(rule)); }
void RecordingContext::fillRect(const Rect& r) { record("fillRect", toString(r) + " " + fillState()); }
void RecordingContext::strokeRect(const Rect& r) { record("strokeRect", toString(r) + " " + strokeState()); }
void RecordingContext::fillEllipse(const Rect& r) { record("fillEllipse", toString(r) + " " + fillState()); }
void RecordingContext::strokeEllipse(const Rect& r) { record("strokeEllipse", toString(r) + " " + strokeState()); }
// Clearing and clipping use neither colour, alpha nor shadow, so their lines carry the rectangle
// alone.
void RecordingContext::clearRect(const Rect& r) { record("clearRect", toString(r)); }
void RecordingContext::clipToRect(const Rect& r) { record("clipToRect", toString(r)); }

void RecordingContext::strokeLineSegments(const std::vector<Point>& ps) {
    record("strokeLineSegments", points(ps) + " " + strokeState());
}

void RecordingContext::drawLinearGradient(const Gradient& gradient, Point start, Point end, bool before, bool after) {
    std::string stops;
    for (size_t i = 0; i < gradient.colors.size(); ++i) {
        // A colour without a location of its own gets an even position by index: three colours and
        // no locations give 0, 0.5 and 1; with the single location 0.2 they give 0.2, 0.5 and 1. A
        // lone colour sits at 0, which also avoids dividing by zero.
        double at = i < gradient.locations.size() ? gradient.locations[i]
                    : gradient.colors.size() > 1  ? double(i) / double(gradient.colors.size() - 1)
                                                  : 0;
        stops += (i ? ", " : "") + gradient.colors[i].description() + " " + num(at);
    }
    // Says on which sides the gradient paints past its end points; nothing is added when it does
    // so on neither.
    std::string extend = before && after ? " extend=both" : before ? " extend=before" : after ? " extend=after" : "";
    record("drawLinearGradient",
           toString(start) + " -> " + toString(end) + " [" + stops + "]" + extend + commonState());
}

// The colour comes from the text's attributes, not from the fill colour, so setFillColor() has no
// effect on this line.
void RecordingContext::drawText(const AttributedString& text, Point at) {
    record("drawText", quoted(text.string()) + " at " + toString(at) + describeAttributes(text) + commonState());
}

// "in" with a rectangle tells this overload from the "at" of the other. The layout options are not
// recorded, so calls that differ only in them give the same line.
void RecordingContext::drawText(const AttributedString& text, const Rect& rect, TextLayoutOptions) {
    record("drawText", quoted(text.string()) + " in " + toString(rect) + describeAttributes(text) + commonState());
}

// An image is identified by pixel size and scale only; two images with the same of both cannot be
// told apart in the lines.
void RecordingContext::drawImage(const Image& image, const Rect& rect) {
    record("drawImage", std::to_string(image.pixelWidth()) + "x" + std::to_string(image.pixelHeight()) + "@" +
                            num(image.scale()) + " in " + toString(rect) + commonState());
}

} // namespace platform
