#include "platform/graphics/CairoContext.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/backend/PangoTextEngine.h"
#include "platform/graphics/backend/PangoTextLayout.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr int kMaxPixels = 32767; // cairo's image surface limit per side

AffineTransform fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }
cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// Three passes of a box blur approximate a Gaussian of the given standard deviation (in pixels).
int blurRadius(double sigma) { return std::max(1, int(std::lround(sigma))); }

void blurAlpha(std::vector<float>& a, int w, int h, double sigma) {
    int r = blurRadius(sigma);
    std::vector<float> tmp(a.size());
    // Plain pointers and a step: the tests' builds are not optimised, and this runs for every shadowed pixel.
    auto pass = [&](bool horizontal) {
        const int lines = horizontal ? h : w, length = horizontal ? w : h;
        const size_t step = horizontal ? 1 : size_t(w), next = horizontal ? size_t(w) : 1;
        for (int l = 0; l < lines; ++l) {
            const float* in = a.data() + size_t(l) * next;
            float* out = tmp.data() + size_t(l) * next;
            double sum = 0;
            for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < length) ? in[size_t(i) * step] : 0;
            for (int i = 0; i < length; ++i) {
                out[size_t(i) * step] = float(sum / (2 * r + 1));
                int add = i + r + 1, drop = i - r;
                if (add < length) sum += in[size_t(add) * step];
                if (drop >= 0) sum -= in[size_t(drop) * step];
            }
        }
        a.swap(tmp);
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

} // namespace

struct CairoContext::Impl {
    struct State {
        Color fill = Color::blackColor();
        Color stroke = Color::blackColor();
        double alpha = 1;
        std::optional<Color> shadowColor;
        Size shadowOffset;
        double shadowBlur = 0;
    };

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // A bitmap paints straight into these pixels, which takeImage hands to the image without a copy.
    std::vector<uint32_t> pixels;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool taken = false;
    bool isPdf = false;
    bool opaque = false;
    bool finished = false;
    Size size;
    double scale = 1;
    AffineTransform base; // the initial user space in device space
    std::vector<uint8_t> pdfBytes;
    State state;
    std::vector<State> saved;

    ~Impl() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }

    void setSource(const Color& c, double extraAlpha = 1) {
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, std::clamp(c.alpha * state.alpha * extraAlpha, 0.0, 1.0));
    }

    // Paints what `draw` paints, with the shadow under it when one is set (bitmaps only).
    template <class Draw>
    void paint(Draw&& draw) {
        bool shadow = state.shadowColor && state.shadowColor->alpha > 0 && !isPdf;
        if (!shadow) {
            draw();
            return;
        }
        // The shape is drawn without the clip (only near it), and the clip applies to its shadow and to the
        // shape as they are painted: a shape wholly outside the clip still casts its shadow inside it, which is
        // how inner shadows are drawn.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        const double reach =
            2 * state.shadowBlur + std::fabs(state.shadowOffset.width) + std::fabs(state.shadowOffset.height) + 1;
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_save(cr);
        cairo_reset_clip(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x1 - reach, y1 - reach, x2 - x1 + 2 * reach, y2 - y1 + 2 * reach);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
        cairo_push_group(cr);
        draw();
        cairo_pattern_t* group = cairo_pop_group(cr);
        cairo_restore(cr);
        paintShadow(group);
        cairo_set_source(cr, group);
        cairo_paint(cr);
        cairo_pattern_destroy(group);
    }

    // Paints with the state's alpha: drawing that sets its own colours (text, images) goes through a group.
    template <class Draw>
    void paintWithAlpha(Draw&& draw) {
        if (state.alpha >= 1) return paint(draw);
        cairo_push_group(cr);
        paint(draw);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::max(0.0, state.alpha));
    }

    void paintShadow(cairo_pattern_t* group) {
        cairo_surface_t* gs = nullptr;
        if (cairo_pattern_get_surface(group, &gs) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_get_type(gs) != CAIRO_SURFACE_TYPE_IMAGE)
            return;
        cairo_surface_flush(gs);
        int w = cairo_image_surface_get_width(gs), h = cairo_image_surface_get_height(gs);
        int stride = cairo_image_surface_get_stride(gs);
        const unsigned char* data = cairo_image_surface_get_data(gs);
        if (w <= 0 || h <= 0 || !data) return;
        bool hasAlpha = cairo_image_surface_get_format(gs) == CAIRO_FORMAT_ARGB32;
        // The group covers the whole target while a shadowed shape is usually small: the shadow is worked out only
        // around the drawn pixels, as far as the blur spreads them (each of its three box passes by its radius).
        int left = w, right = -1, top = h, bottom = -1;
        if (!hasAlpha) {
            left = top = 0;
            right = w - 1;
            bottom = h - 1;
        }
        // Rows of whole pixels (cairo aligns its strides to them), read without a call per pixel.
        for (int y = 0; hasAlpha && y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            int first = 0;
            while (first < w && !(row[first] >> 24)) ++first;
            if (first == w) continue;
            int last = w - 1;
            while (!(row[last] >> 24)) --last;
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y;
        }
        if (right < 0) return;
        const double sigma = state.shadowBlur * scale / 2;
        const int spread = state.shadowBlur > 0 ? 3 * blurRadius(sigma) + 1 : 0;
        const int x0 = std::max(0, left - spread), x1 = std::min(w, right + 1 + spread);
        const int y0 = std::max(0, top - spread), y1 = std::min(h, bottom + 1 + spread);
        const int cw = x1 - x0, chh = y1 - y0;
        std::vector<float> alpha(size_t(cw) * size_t(chh));
        for (int y = 0; y < chh; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y0 + y) * size_t(stride)) + x0;
            float* to = alpha.data() + size_t(y) * size_t(cw);
            for (int x = 0; x < cw; ++x) to[x] = hasAlpha ? float(row[x] >> 24) / 255.f : 1.f;
        }
        if (state.shadowBlur > 0) blurAlpha(alpha, cw, chh, sigma);
        const Color& c = *state.shadowColor;
        double a0 = std::clamp(c.alpha * state.alpha, 0.0, 1.0);
        cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, chh);
        unsigned char* sd = cairo_image_surface_get_data(shadow);
        int ss = cairo_image_surface_get_stride(shadow);
        // One colour over the whole shadow: a pixel depends on its blurred alpha alone, and runs of equal alpha
        // (clear margins, a solid middle) are common.
        auto shade = [&](float value) {
            double a = std::clamp(double(value) * a0, 0.0, 1.0);
            auto ch = [&](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
            return (uint32_t(std::lround(a * 255)) << 24) | (ch(c.red) << 16) | (ch(c.green) << 8) | ch(c.blue);
        };
        float lastValue = 0;
        uint32_t lastPixel = shade(0);
        for (int y = 0; y < chh; ++y) {
            const float* from = alpha.data() + size_t(y) * size_t(cw);
            auto* to = reinterpret_cast<uint32_t*>(sd + size_t(y) * size_t(ss));
            for (int x = 0; x < cw; ++x) {
                if (from[x] != lastValue) {
                    lastValue = from[x];
                    lastPixel = shade(lastValue);
                }
                to[x] = lastPixel;
            }
        }
        cairo_surface_mark_dirty(shadow);
        double ox = 0, oy = 0;
        cairo_surface_get_device_offset(gs, &ox, &oy);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, shadow, -ox + x0 + state.shadowOffset.width * scale,
                                 -oy + y0 + state.shadowOffset.height * scale);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(shadow);
    }

    // A quadratic curve as the cubic cairo draws, from the current point (or from the control point when
    // there is none, as a path starts).
    void quadTo(Point c, Point p) {
        double x0 = c.x, y0 = c.y;
        if (cairo_has_current_point(cr))
            cairo_get_current_point(cr, &x0, &y0);
        else
            cairo_move_to(cr, c.x, c.y);
        cairo_curve_to(cr, x0 + 2.0 / 3 * (c.x - x0), y0 + 2.0 / 3 * (c.y - y0), p.x + 2.0 / 3 * (c.x - p.x),
                       p.y + 2.0 / 3 * (c.y - p.y), p.x, p.y);
    }

    void appendPath(const Path& path) {
        for (const Path::Element& e : path.elements()) {
            switch (e.type) {
            case Path::ElementType::MoveTo: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
            case Path::ElementType::LineTo: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
            case Path::ElementType::QuadCurveTo: quadTo(e.points[0], e.points[1]); break;
            case Path::ElementType::CurveTo:
                cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                break;
            case Path::ElementType::Arc:
                (e.clockwise ? cairo_arc : cairo_arc_negative)(cr, e.points[0].x, e.points[0].y, e.radius, e.startAngle,
                                                               e.endAngle);
                break;
            case Path::ElementType::Close: cairo_close_path(cr); break;
            }
        }
    }

    void drawPatch(cairo_surface_t* image, double sx, double sy, double sw, double sh, const Rect& dst, bool tile,
                   double imageScale) {
        if (sw <= 0 || sh <= 0 || !(dst.size.width > 0) || !(dst.size.height > 0)) return;
        cairo_save(cr);
        cairo_rectangle(cr, dst.origin.x, dst.origin.y, dst.size.width, dst.size.height);
        cairo_clip(cr);
        // Each patch samples only its own pixels, so a stretched middle takes no colour from the caps.
        cairo_surface_t* sub = cairo_surface_create_for_rectangle(image, sx, sy, sw, sh);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sub);
        cairo_matrix_t m;
        if (tile) {
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_matrix_init_scale(&m, imageScale, imageScale);
        } else {
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_matrix_init_scale(&m, sw / dst.size.width, sh / dst.size.height);
        }
        cairo_matrix_translate(&m, -dst.origin.x, -dst.origin.y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(sub);
        cairo_restore(cr);
    }
};

CairoContext::CairoContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    cairo_set_line_width(impl_->cr, 1);
    cairo_set_miter_limit(impl_->cr, 10);
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    impl_->base = fromCairo(m);
}

CairoContext::~CairoContext() = default;

std::unique_ptr<CairoContext> CairoContext::bitmap(Size size, double scale, bool opaque) {
    if (!(scale > 0) || !(size.width > 0) || !(size.height > 0)) return nullptr;
    double pw = std::ceil(size.width * scale - 1e-9), ph = std::ceil(size.height * scale - 1e-9);
    if (pw > kMaxPixels || ph > kMaxPixels) return nullptr;
    auto impl = std::make_unique<Impl>();
    cairo_format_t format = opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    int w = int(pw), h = int(ph);
    // Both formats keep one 32-bit word per pixel with no padding, the layout of an image's pixels.
    if (cairo_format_stride_for_width(format, w) != w * 4) return nullptr;
    impl->pixels.assign(size_t(w) * size_t(h), 0);
    impl->pixelWidth = w;
    impl->pixelHeight = h;
    impl->surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(impl->pixels.data()), format, w, h, w * 4);
    if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    impl->cr = cairo_create(impl->surface);
    impl->size = size;
    impl->scale = scale;
    impl->opaque = opaque;
    cairo_scale(impl->cr, scale, scale);
    return std::unique_ptr<CairoContext>(new CairoContext(std::move(impl)));
}

std::unique_ptr<CairoContext> CairoContext::pdf(const Rect& mediaBox) {
    Rect box = mediaBox.standardized();
    if (box.isNull() || !(box.width() > 0) || !(box.height() > 0)) return nullptr;
    auto impl = std::make_unique<Impl>();
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    impl->surface = cairo_pdf_surface_create_for_stream(write, &impl->pdfBytes, box.width(), box.height());
    if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    impl->cr = cairo_create(impl->surface);
    impl->isPdf = true;
    impl->size = box.size;
    // The PDF's own space: y up from the media box's bottom-left corner.
    cairo_translate(impl->cr, 0, box.height());
    cairo_scale(impl->cr, 1, -1);
    cairo_translate(impl->cr, -box.minX(), -box.minY());
    return std::unique_ptr<CairoContext>(new CairoContext(std::move(impl)));
}

Size CairoContext::size() const { return impl_->size; }
double CairoContext::contextScale() const { return impl_->scale; }

std::shared_ptr<Image> CairoContext::makeImage() const {
    if (impl_->isPdf || impl_->taken) return nullptr;
    cairo_surface_flush(impl_->surface);
    std::vector<uint32_t> pixels = impl_->pixels;
    if (impl_->opaque)
        for (uint32_t& px : pixels) px |= 0xFF000000u;
    return Image::fromPixels(impl_->pixelWidth, impl_->pixelHeight, std::move(pixels), impl_->scale);
}

std::shared_ptr<Image> CairoContext::takeImage() {
    if (impl_->isPdf || impl_->taken) return nullptr;
    cairo_surface_flush(impl_->surface);
    // A finished surface paints nothing more, so the pixels can leave with the image.
    cairo_surface_finish(impl_->surface);
    impl_->taken = true;
    if (impl_->opaque)
        for (uint32_t& px : impl_->pixels) px |= 0xFF000000u;
    return Image::fromPixels(impl_->pixelWidth, impl_->pixelHeight, std::move(impl_->pixels), impl_->scale);
}

void CairoContext::beginPdfPage() {
    if (impl_->isPdf && !impl_->finished) cairo_show_page(impl_->cr);
}

std::optional<std::vector<uint8_t>> CairoContext::finishPdf() {
    if (!impl_->isPdf) return std::nullopt;
    if (!impl_->finished) {
        cairo_show_page(impl_->cr);
        cairo_surface_finish(impl_->surface);
        impl_->finished = true;
    }
    if (impl_->pdfBytes.empty()) return std::nullopt;
    return impl_->pdfBytes;
}

void CairoContext::saveGState() {
    cairo_save(impl_->cr);
    impl_->saved.push_back(impl_->state);
}

void CairoContext::restoreGState() {
    if (impl_->saved.empty()) return;
    cairo_restore(impl_->cr);
    impl_->state = impl_->saved.back();
    impl_->saved.pop_back();
}

void CairoContext::translate(double tx, double ty) { cairo_translate(impl_->cr, tx, ty); }
void CairoContext::scale(double sx, double sy) { cairo_scale(impl_->cr, sx, sy); }
void CairoContext::rotate(double angle) { cairo_rotate(impl_->cr, angle); }
void CairoContext::concatCTM(const AffineTransform& t) {
    cairo_matrix_t m = toCairo(t);
    cairo_transform(impl_->cr, &m);
}

AffineTransform CairoContext::ctm() const {
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    return fromCairo(m).concat(impl_->base.inverted());
}

void CairoContext::setLineWidth(double width) { cairo_set_line_width(impl_->cr, std::max(0.0, width)); }
void CairoContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(impl_->cr, cap == LineCap::Butt    ? CAIRO_LINE_CAP_BUTT
                                  : cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND
                                                          : CAIRO_LINE_CAP_SQUARE);
}
void CairoContext::setLineJoin(LineJoin join) {
    cairo_set_line_join(impl_->cr, join == LineJoin::Miter   ? CAIRO_LINE_JOIN_MITER
                                   : join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND
                                                             : CAIRO_LINE_JOIN_BEVEL);
}
void CairoContext::setMiterLimit(double limit) { cairo_set_miter_limit(impl_->cr, limit); }

void CairoContext::setLineDash(double phase, const std::vector<double>& lengths) {
    // A pattern of only zeros (or negative lengths) would put cairo in an error state: draw solid instead.
    bool usable = std::all_of(lengths.begin(), lengths.end(), [](double v) { return v >= 0; }) &&
                  std::any_of(lengths.begin(), lengths.end(), [](double v) { return v > 0; });
    if (!usable)
        cairo_set_dash(impl_->cr, nullptr, 0, 0);
    else
        cairo_set_dash(impl_->cr, lengths.data(), int(lengths.size()), phase);
}

void CairoContext::setFillColor(const Color& color) { impl_->state.fill = color; }
void CairoContext::setStrokeColor(const Color& color) { impl_->state.stroke = color; }
void CairoContext::setAlpha(double alpha) { impl_->state.alpha = std::clamp(alpha, 0.0, 1.0); }
void CairoContext::setShouldAntialias(bool antialias) {
    cairo_set_antialias(impl_->cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}
void CairoContext::setShadow(Size offset, double blur, std::optional<Color> color) {
    impl_->state.shadowOffset = offset;
    impl_->state.shadowBlur = std::max(0.0, blur);
    impl_->state.shadowColor = color;
}

void CairoContext::beginPath() { cairo_new_path(impl_->cr); }
void CairoContext::moveTo(Point p) { cairo_move_to(impl_->cr, p.x, p.y); }
void CairoContext::lineTo(Point p) { cairo_line_to(impl_->cr, p.x, p.y); }
void CairoContext::curveTo(Point c1, Point c2, Point end) {
    cairo_curve_to(impl_->cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}
void CairoContext::quadCurveTo(Point control, Point end) { impl_->quadTo(control, end); }
void CairoContext::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    (clockwise ? cairo_arc : cairo_arc_negative)(impl_->cr, center.x, center.y, radius, startAngle, endAngle);
}
void CairoContext::addRect(const Rect& r) { impl_->appendPath(Path::rect(r)); }
void CairoContext::addRoundedRect(const Rect& r, double radius, unsigned corners) {
    impl_->appendPath(Path::roundedRect(r, radius, corners));
}
void CairoContext::addEllipse(const Rect& r) { impl_->appendPath(Path::ellipse(r)); }
void CairoContext::addLines(const std::vector<Point>& points) {
    Path p;
    p.addLines(points);
    impl_->appendPath(p);
}
void CairoContext::addPath(const Path& path) { impl_->appendPath(path); }
void CairoContext::closePath() { cairo_close_path(impl_->cr); }

void CairoContext::fillPath(FillRule rule) {
    drawPath(rule == FillRule::EvenOdd ? PathDrawingMode::EOFill : PathDrawingMode::Fill);
}
void CairoContext::strokePath() { drawPath(PathDrawingMode::Stroke); }

void CairoContext::drawPath(PathDrawingMode mode) {
    cairo_t* cr = impl_->cr;
    bool evenOdd = mode == PathDrawingMode::EOFill || mode == PathDrawingMode::EOFillStroke;
    bool fill = mode != PathDrawingMode::Stroke;
    bool stroke =
        mode == PathDrawingMode::Stroke || mode == PathDrawingMode::FillStroke || mode == PathDrawingMode::EOFillStroke;
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    impl_->paint([&] {
        if (fill) {
            impl_->setSource(impl_->state.fill);
            cairo_fill_preserve(cr);
        }
        // A zero width draws nothing here, as on the phone system.
        if (stroke && cairo_get_line_width(cr) > 0) {
            impl_->setSource(impl_->state.stroke);
            cairo_stroke_preserve(cr);
        }
    });
    cairo_new_path(cr);
}

void CairoContext::clip(FillRule rule) {
    cairo_set_fill_rule(impl_->cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(impl_->cr);
}

void CairoContext::clearRect(const Rect& r) {
    cairo_t* cr = impl_->cr;
    cairo_path_t* path = cairo_copy_path(cr); // clearing leaves the current path as it was
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    if (impl_->opaque) {
        cairo_set_source_rgb(cr, 0, 0, 0); // an opaque bitmap has no transparency: cleared is black
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void CairoContext::drawLinearGradient(const Gradient& gradient, Point start, Point end, bool before, bool after) {
    if (gradient.colors.empty()) return;
    cairo_t* cr = impl_->cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    size_t n = gradient.colors.size();
    for (size_t i = 0; i < n; ++i) {
        double at = i < gradient.locations.size() ? gradient.locations[i] : n > 1 ? double(i) / double(n - 1) : 0;
        const Color& c = gradient.colors[i];
        cairo_pattern_add_color_stop_rgba(p, std::clamp(at, 0.0, 1.0), c.red, c.green, c.blue, c.alpha);
    }
    // Cairo pads both ends or neither: either flag pads.
    cairo_pattern_set_extend(p, before || after ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_source(cr, p);
    cairo_paint_with_alpha(cr, impl_->state.alpha);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void CairoContext::drawText(const AttributedString& text, Point at) {
    if (text.empty()) return;
    std::lock_guard lock(detail::PangoTextEngine::shared().mutex());
    const auto layout = detail::sharedTextLayout(text, TextLayoutOptions{});
    impl_->paintWithAlpha([&] { layout->draw(impl_->cr, at.x, at.y); });
}

void CairoContext::drawText(const AttributedString& text, const Rect& rect, TextLayoutOptions options) {
    if (text.empty()) return;
    options.maxSize = rect.size;
    std::lock_guard lock(detail::PangoTextEngine::shared().mutex());
    const auto layout = detail::sharedTextLayout(text, options);
    if (!layout->layout().lines.empty()) {
        impl_->paintWithAlpha([&] { layout->draw(impl_->cr, rect.origin.x, rect.origin.y); });
        return;
    }
    // Not even the first line fits the height: that line shows all the same, centred on the rectangle.
    TextLayoutOptions firstLine = options;
    firstLine.maxSize.height = TextLayoutOptions::kUnlimited;
    firstLine.maximumNumberOfLines = 1;
    const auto line = detail::sharedTextLayout(text, firstLine);
    double top = rect.origin.y + (rect.size.height - line->layout().size.height) / 2;
    impl_->paintWithAlpha([&] {
        cairo_save(impl_->cr);
        if (options.clipsToRect) {
            cairo_rectangle(impl_->cr, rect.origin.x, rect.origin.y, rect.size.width, std::max(0.0, rect.size.height));
            cairo_clip(impl_->cr);
        }
        line->draw(impl_->cr, rect.origin.x, top);
        cairo_restore(impl_->cr);
    });
}

void CairoContext::drawImage(const Image& image, const Rect& rect) {
    Rect dst = rect.standardized();
    if (dst.isNull() || !(dst.width() > 0) || !(dst.height() > 0) || image.argb32().empty()) return;
    int w = image.pixelWidth(), h = image.pixelHeight();
    // Cairo only reads the pixels of a source surface.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.argb32().data())), CAIRO_FORMAT_ARGB32, w, h,
        w * 4);
    double s = image.scale();
    impl_->paintWithAlpha([&] {
        if (!image.isResizable()) {
            impl_->drawPatch(surface, 0, 0, w, h, dst, false, s);
            return;
        }
        // Caps keep their size (shrunk together when the rectangle is smaller than they are); the middle
        // stretches or tiles.
        EdgeInsets caps = image.capInsets();
        double kx = std::min(1.0, caps.left + caps.right > 0 ? dst.width() / (caps.left + caps.right) : 1.0);
        double ky = std::min(1.0, caps.top + caps.bottom > 0 ? dst.height() / (caps.top + caps.bottom) : 1.0);
        double sxs[4] = {0, caps.left * s, w - caps.right * s, double(w)};
        double sys[4] = {0, caps.top * s, h - caps.bottom * s, double(h)};
        double dxs[4] = {dst.minX(), dst.minX() + caps.left * kx, dst.maxX() - caps.right * kx, dst.maxX()};
        double dys[4] = {dst.minY(), dst.minY() + caps.top * ky, dst.maxY() - caps.bottom * ky, dst.maxY()};
        // Neighbouring patches meet on a whole device pixel: two antialiased edges sharing a pixel each cover it
        // only in part, and the background shows through them as a seam.
        for (int i = 1; i < 3; ++i) {
            double x = dxs[i], y = dys[i];
            cairo_user_to_device(impl_->cr, &x, &y);
            x = std::round(x);
            y = std::round(y);
            cairo_device_to_user(impl_->cr, &x, &y);
            dxs[i] = std::clamp(x, dxs[i - 1], dxs[3]);
            dys[i] = std::clamp(y, dys[i - 1], dys[3]);
        }
        bool tile = image.resizingMode() == Image::ResizingMode::Tile;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Rect d(dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]);
                bool middle = row == 1 || col == 1;
                impl_->drawPatch(surface, sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row], d,
                                 tile && middle, s);
            }
    });
    cairo_surface_destroy(surface);
}

} // namespace platform
