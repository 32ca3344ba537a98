/*
 * Turns a PDF on disk into a list of Image objects, one for each page that can be drawn.
 * renderPDFPages first has isPDFFile check the signature, then loads the document through poppler,
 * draws each page with cairo onto a surface of its own and copies those pixels into an Image. A
 * document that cannot be loaded gives an empty list, and a page that cannot be used is left out.
 */
#include "platform/graphics/PDFPages.h"

#include "platform/graphics/Image.h"

#include <cairo.h>
#include <poppler.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>

namespace platform {

namespace {
constexpr std::string_view kSignature = "%PDF-";

// Owns one GObject reference and drops it at scope exit, which covers the early returns and
// continues below. It must not be copied: both copies would release the same reference.
template <class T>
struct GObjectRef {
    T* object = nullptr;
    ~GObjectRef() {
        if (object) g_object_unref(object);
    }
};
} // namespace

bool isPDFFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char head[kSignature.size()] = {};
    return file.read(head, std::streamsize(sizeof head)) && std::string_view(head, sizeof head) == kSignature;
}

std::vector<std::shared_ptr<Image>> renderPDFPages(const std::string& path, double width, double scale) {
    std::vector<std::shared_ptr<Image>> pages;
    if (width <= 0 || scale <= 0 || !isPDFFile(path)) return pages;
    GError* error = nullptr;
    // The path must be absolute; g_filename_to_uri refuses a relative one, and the result is then
    // empty.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    if (!uri) {
        g_clear_error(&error);
        return pages;
    }
    GObjectRef<PopplerDocument> document{poppler_document_new_from_file(uri, nullptr, &error)};
    g_free(uri);
    if (!document.object) {
        g_clear_error(&error);
        return pages;
    }
    const int count = poppler_document_get_n_pages(document.object);
    for (int index = 0; index < count; ++index) {
        GObjectRef<PopplerPage> page{poppler_document_get_page(document.object, index)};
        // Skipped pages leave no gap, so a position in the result need not match the page number.
        if (!page.object) continue;
        double pageWidth = 0, pageHeight = 0;
        poppler_page_get_size(page.object, &pageWidth, &pageHeight);
        if (pageWidth <= 0 || pageHeight <= 0) continue;
        // A page of 600 by 800 at width 300 and scale 3 has zoom 0.5, giving 900 by 1200 pixels
        // and a drawing scale of 1.5.
        const double zoom = width / pageWidth;
        const int pixelWidth = std::max(1, int(std::lround(width * scale)));
        const int pixelHeight = std::max(1, int(std::lround(pageHeight * zoom * scale)));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, zoom * scale, zoom * scale);
        poppler_page_render(page.object, cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        std::vector<uint32_t> argb(size_t(pixelWidth) * size_t(pixelHeight));
        const auto* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Copied row by row because cairo may pad its rows beyond the pixel width, and before the
        // surface is destroyed, which frees the data.
        for (int row = 0; row < pixelHeight; ++row)
            std::memcpy(argb.data() + size_t(row) * size_t(pixelWidth), data + size_t(row) * size_t(stride),
                        size_t(pixelWidth) * 4);
        cairo_surface_destroy(surface);
        if (auto image = Image::fromPixels(pixelWidth, pixelHeight, std::move(argb), scale)) pages.push_back(image);
    }
    return pages;
}

} // namespace platform
