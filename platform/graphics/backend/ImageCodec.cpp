#include "platform/graphics/backend/ImageCodec.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace platform::detail {

namespace {

const char* sniff(const uint8_t* d, size_t n) {
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return "png";
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return "jpeg";
    if (n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) return "gif";
    return nullptr;
}

// a × b for counts of pixels and frames, held at the largest value rather than overflowing.
int64_t product(int64_t a, int64_t b) {
    return a > 0 && b > std::numeric_limits<int64_t>::max() / a ? std::numeric_limits<int64_t>::max() : a * b;
}

uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// What a picture's header declares: its largest frame and how many frames it has.
struct Declared {
    int64_t width = 0;
    int64_t height = 0;
    int64_t frames = 0;
    int64_t pixels() const { return product(width, height); }
};

// Walks a GIF's block structure: the logical screen, every image block's size. Frames stop at the first
// broken block (the decoder stops there too).
Declared gifDeclared(const uint8_t* d, size_t n) {
    Declared out;
    size_t pos = 13;
    if (n < pos) return out;
    out.width = d[6] | (d[7] << 8);
    out.height = d[8] | (d[9] << 8);
    if (d[10] & 0x80) pos += 3u * (1u << ((d[10] & 0x07) + 1)); // global colour table
    auto skipSubBlocks = [&]() {
        while (pos < n) {
            size_t len = d[pos++];
            if (len == 0) return true;
            pos += len;
        }
        return false;
    };
    while (pos < n) {
        uint8_t block = d[pos++];
        if (block == 0x3B) break; // trailer
        if (block == 0x21) {      // extension: label, then sub-blocks
            if (++pos > n || !skipSubBlocks()) return out;
        } else if (block == 0x2C) { // image: descriptor, local colour table, LZW size, data
            if (pos + 9 > n) return out;
            // A frame reaching past the screen makes the decoder's canvas larger.
            out.width = std::max<int64_t>(out.width, (d[pos] | (d[pos + 1] << 8)) + (d[pos + 4] | (d[pos + 5] << 8)));
            out.height =
                std::max<int64_t>(out.height, (d[pos + 2] | (d[pos + 3] << 8)) + (d[pos + 6] | (d[pos + 7] << 8)));
            uint8_t flags = d[pos + 8];
            pos += 9;
            if (flags & 0x80) pos += 3u * (1u << ((flags & 0x07) + 1));
            ++pos; // LZW minimum code size
            if (pos > n || !skipSubBlocks()) return out;
            ++out.frames;
        } else {
            return out;
        }
    }
    return out;
}

// The size in a JPEG's frame header (SOFn), found by walking the marker segments before the scan.
Declared jpegDeclared(const uint8_t* d, size_t n) {
    size_t pos = 2;
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return {};
        uint8_t marker = d[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return {}; // a scan before any frame header
        size_t length = bigEndian(d + pos + 2, 2);
        bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader && pos + 9 <= n) return {bigEndian(d + pos + 7, 2), bigEndian(d + pos + 5, 2), 1};
        pos += 2 + length;
    }
    return {};
}

Declared declaredSize(const char* type, const uint8_t* d, size_t n) {
    std::string_view kind(type);
    if (kind == "png") return n >= 24 ? Declared{bigEndian(d + 16, 4), bigEndian(d + 20, 4), 1} : Declared{};
    if (kind == "gif") return gifDeclared(d, n);
    return jpegDeclared(d, n);
}

Error tooLarge(const std::string& what) {
    return Error(kImageErrorDomain, kImageTooLarge, "the image is too large: " + what);
}

std::optional<Error> overBudget(const Declared& declared) {
    if (declared.pixels() > kMaxStillPixels)
        return tooLarge(std::to_string(declared.width) + " x " + std::to_string(declared.height) + " pixels");
    if (declared.frames > kMaxAnimationFrames) return tooLarge(std::to_string(declared.frames) + " frames");
    if (declared.frames > 1 && product(declared.pixels(), declared.frames) > kMaxAnimationPixels)
        return tooLarge(std::to_string(declared.frames) + " frames of " + std::to_string(declared.width) + " x " +
                        std::to_string(declared.height) + " pixels");
    return std::nullopt;
}

// What the decoder is asked for before it allocates: the size to scale a still picture to (none: its own).
struct SizeRequest {
    int width = 0;
    int height = 0;
    bool refused = false;
};

// The decoder reports the size it is about to allocate for; a size over the budget (a header the walk above
// did not read the same way) is made empty, which ends the decoding with an error before any pixel.
void prepareSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* request = static_cast<SizeRequest*>(data);
    if (int64_t(width) * int64_t(height) > kMaxStillPixels) {
        request->refused = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    } else if (request->width > 0 && request->height > 0 && (request->width != width || request->height != height)) {
        gdk_pixbuf_loader_set_size(loader, request->width, request->height);
    }
}

// x / 255 rounded to the nearest, for x up to 255 × 255, without a division.
inline uint32_t divideBy255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

std::optional<DecodedFrame> fromPixbuf(GdkPixbuf* pb) {
    if (!pb || gdk_pixbuf_get_colorspace(pb) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pb) != 8)
        return std::nullopt;
    DecodedFrame f;
    f.width = gdk_pixbuf_get_width(pb);
    f.height = gdk_pixbuf_get_height(pb);
    int channels = gdk_pixbuf_get_n_channels(pb);
    int stride = gdk_pixbuf_get_rowstride(pb);
    bool alpha = gdk_pixbuf_get_has_alpha(pb);
    const guint8* src = gdk_pixbuf_read_pixels(pb);
    // Every word is written below: reserved, not zeroed first; a row at a time, so a build without optimisation
    // (the tests') does not pay a call per pixel.
    f.argb.reserve(size_t(f.width) * size_t(f.height));
    std::vector<uint32_t> line(size_t(std::max(f.width, 0)));
    for (int y = 0; y < f.height; ++y) {
        const guint8* p = src + size_t(y) * size_t(stride);
        uint32_t* out = line.data();
        for (int x = 0; x < f.width; ++x, p += channels) {
            if (!alpha) {
                out[x] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                continue;
            }
            const uint32_t a = p[3];
            const uint32_t r = divideBy255(p[0] * a), g = divideBy255(p[1] * a), b = divideBy255(p[2] * a);
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
        f.argb.insert(f.argb.end(), line.begin(), line.end());
    }
    return f;
}

// RGB bytes for gdk-pixbuf from premultiplied pixels: the colour as if drawn over black.
std::vector<guint8> toRgb(const std::vector<uint32_t>& argb) {
    std::vector<guint8> out(argb.size() * 3);
    for (size_t i = 0; i < argb.size(); ++i) {
        out[i * 3] = guint8(argb[i] >> 16);
        out[i * 3 + 1] = guint8(argb[i] >> 8);
        out[i * 3 + 2] = guint8(argb[i]);
    }
    return out;
}

} // namespace

Result<std::vector<DecodedFrame>> decodeImage(const uint8_t* data, size_t size, int width, int height) {
    const Error notAnImage(kImageErrorDomain, kNotAnImage, "the data is not an image");
    const char* type = sniff(data, size);
    if (!type) return notAnImage;
    Declared declared = declaredSize(type, data, size);
    if (auto refusal = overBudget(declared)) return *refusal;
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &error);
    if (!loader) {
        g_clear_error(&error);
        return notAnImage;
    }
    // An animation keeps its own size.
    const bool scaled = std::string_view(type) != "gif";
    SizeRequest request{scaled ? width : 0, scaled ? height : 0};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(prepareSize), &request);
    bool ok = gdk_pixbuf_loader_write(loader, data, size, &error);
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    g_clear_error(&error);
    const bool refused = request.refused;
    std::optional<std::vector<DecodedFrame>> result;
    GdkPixbufAnimation* anim = ok && !refused ? gdk_pixbuf_loader_get_animation(loader) : nullptr;
    size_t count = std::string_view(type) == "gif" ? size_t(declared.frames) : 1;
    if (anim && count > 1 && !gdk_pixbuf_animation_is_static_image(anim)) {
        std::vector<DecodedFrame> frames;
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GTimeVal t = {0, 0};
        GdkPixbufAnimationIter* it = gdk_pixbuf_animation_get_iter(anim, &t);
        for (size_t i = 0; i < count; ++i) {
            auto frame = fromPixbuf(gdk_pixbuf_animation_iter_get_pixbuf(it));
            if (!frame) break;
            int delay = gdk_pixbuf_animation_iter_get_delay_time(it); // ms; −1 shows for ever
            frame->delay = delay > 0 ? delay / 1000.0 : 0;
            frames.push_back(std::move(*frame));
            if (delay < 0) break;
            g_time_val_add(&t, glong(std::max(delay, 1)) * 1000);
            gdk_pixbuf_animation_iter_advance(it, &t);
        }
        g_object_unref(it);
        G_GNUC_END_IGNORE_DEPRECATIONS
        if (!frames.empty()) result = std::move(frames);
    } else if (ok && !refused) {
        auto frame = fromPixbuf(gdk_pixbuf_loader_get_pixbuf(loader));
        if (frame) result.emplace().push_back(std::move(*frame));
    }
    g_object_unref(loader);
    if (refused) return tooLarge("over " + std::to_string(kMaxStillPixels) + " pixels");
    if (!result) return notAnImage;
    return std::move(*result);
}

std::optional<std::vector<uint8_t>> encodePng(int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return std::nullopt;
    // Cairo reads the words in place; it writes nothing to them.
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(argb.data())),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    std::vector<uint8_t> out;
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* o = static_cast<std::vector<uint8_t>*>(closure);
        o->insert(o->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t status = cairo_surface_write_to_png_stream(s, write, &out);
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> encodeJpeg(int width, int height, const std::vector<uint32_t>& argb, int quality) {
    if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return std::nullopt;
    std::vector<guint8> rgb = toRgb(argb);
    GdkPixbuf* pb =
        gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, width, height, width * 3, nullptr, nullptr);
    gchar* buffer = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    std::string q = std::to_string(std::clamp(quality, 0, 100));
    bool ok = gdk_pixbuf_save_to_buffer(pb, &buffer, &length, "jpeg", &error, "quality", q.c_str(), nullptr);
    g_clear_error(&error);
    g_object_unref(pb);
    if (!ok) return std::nullopt;
    std::vector<uint8_t> out(buffer, buffer + length);
    g_free(buffer);
    return out;
}

} // namespace platform::detail
