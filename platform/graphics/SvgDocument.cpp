/*
 * Parses SVG bytes with librsvg and draws them through cairo into an Image. parse() settles the
 * document's size once and refuses a document without a usable one, so fittingSize() can divide by
 * it and render() can build on fittingSize(). Failures come back as null pointers, with librsvg's
 * error text dropped.
 */
#include "platform/graphics/SvgDocument.h"

#include "platform/graphics/Image.h"

#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Owns one reference to the librsvg handle. It is defined here so that the header needs no
// librsvg, which is also why the destructor of SvgDocument is defaulted in this file, where Handle
// is complete.
struct SvgDocument::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle, Size size) : handle_(std::move(handle)), size_(size) {}
SvgDocument::~SvgDocument() = default;

std::shared_ptr<SvgDocument> SvgDocument::parse(const std::vector<uint8_t>& bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::shared_ptr<SvgDocument> SvgDocument::parse(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    // No base file or URL is given, so librsvg resolves no external reference (images, stylesheets, uses of
    // other files); the default flags keep its size limits on.
    GInputStream* stream = g_memory_input_stream_new_from_data(bytes.data(), gssize(bytes.size()), nullptr);
    GError* error = nullptr;
    // The stream refers to the caller's bytes without copying them. Reading is finished when this
    // call returns, so the bytes need to live only as long as parse().
    RsvgHandle* rsvg = rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(stream);
    g_clear_error(&error);
    if (!rsvg) return nullptr;
    // From here on the Handle releases the librsvg object, including on the early return for a bad
    // size.
    auto handle = std::make_unique<Handle>();
    handle->rsvg = rsvg;

    // Must come before the size is asked for, as physical units are converted with it: a width of
    // 1in becomes 72.
    rsvg_handle_set_dpi(rsvg, 72); // one CSS pixel is one point
    Size size;
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &w, &h)) {
        size = {w, h};
    } else {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width, height;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
        // Only the extent of the view box counts as size; its origin does not matter here.
        if (hasViewBox) size = {viewBox.width, viewBox.height};
    }
    // Written as a negated comparison so that NaN is refused too.
    if (!(size.width > 0) || !(size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height))
        return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SvgDocument>(new SvgDocument(std::move(handle), size));
}

Size SvgDocument::intrinsicSize() const { return size_; }

Size SvgDocument::fittingSize(Size box) const {
    if (!(box.width > 0) || !(box.height > 0)) return {};
    // The tighter side decides, and small documents are enlarged: 10 × 20 in 100 × 100 has ratios
    // 10 and 5, giving 50 × 100.
    double k = std::min(box.width / size_.width, box.height / size_.height);
    return {size_.width * k, size_.height * k};
}

std::shared_ptr<Image> SvgDocument::render(Size box, double scale) const {
    Size fit = fittingSize(box);
    if (!(scale > 0)) return nullptr;
    // Points become whole pixels: 24 × 16 at scale 2 is 48 × 32. A side that rounds to 0 gives no
    // image.
    int pw = int(std::lround(fit.width * scale)), ph = int(std::lround(fit.height * scale));
    if (pw <= 0 || ph <= 0) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(pw), double(ph)};
    GError* error = nullptr;
    // Text draws through a pango font map of librsvg's own: fontconfig is loaded first, as for the text engine.
    FcInit();
    bool ok = rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &error);
    g_clear_error(&error);
    cairo_destroy(cr);
    std::shared_ptr<Image> image;
    if (ok) {
        // Cairo requires a flush before its pixels are read directly.
        cairo_surface_flush(surface);
        std::vector<uint32_t> pixels(size_t(pw) * size_t(ph));
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Rows are copied one at a time because cairo's stride may be wider than the row, while
        // pixels is tightly packed. The values stay premultiplied 32-bit ARGB in native byte
        // order.
        for (int y = 0; y < ph; ++y) std::memcpy(&pixels[size_t(y) * size_t(pw)], data + y * stride, size_t(pw) * 4);
        image = Image::fromPixels(pw, ph, std::move(pixels), scale);
    }
    cairo_surface_destroy(surface);
    return image;
}

} // namespace platform
