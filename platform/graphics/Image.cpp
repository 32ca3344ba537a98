/*
 * Finds, decodes, builds and derives images held as one 32-bit value per pixel, alpha in the top
 * byte and colours premultiplied. A named lookup goes from the launch's cache to a process-wide
 * store of decoded files, which is filled by fromFile(). That path runs through fromData() and
 * decode() to fromPixels(), where the pixel count is checked. The deriving methods change a copy,
 * since a named image is shared by its callers. An animated image is a copy of its first frame
 * that also holds the frames and a duration.
 */
#include "platform/graphics/Image.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/KeptPerFile.h"
#include "platform/core/LaunchScope.h"
#include "platform/graphics/backend/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// The launch's named images, by folder, name and screen scale.
struct NamedCache {
    std::map<std::string, std::shared_ptr<Image>> images;
};

NamedCache& namedCache() { return *LaunchScope::shared<NamedCache>(); }

// The named images' files as decoded, for every launch of the process: a new launch (each test is one) would decode
// the same resource pictures again. A file is taken again only while it is unchanged, so a replaced picture (a
// downloaded skin) is read anew. Only named pictures are kept: each launch keeps them for its life already, where
// other files (downloaded pictures) come and go.
std::shared_ptr<Image> namedFile(const std::string& path) {
    static KeptPerFile<std::shared_ptr<Image>> decoded;
    return decoded.get(path, [&] { return Image::fromFile(path); });
}

// The scale an "@2x"/"@3x" (or "@1.5x") suffix of a file stem names; nothing without one.
std::optional<double> scaleSuffix(const std::string& stem) {
    size_t at = stem.rfind('@');
    // Asks for at least one character between "@" and "x": in "a@2x" the sign is at 1 and the size
    // is 4, just enough, which leaves "2" as the digits.
    if (at == std::string::npos || stem.size() < at + 3 || stem.back() != 'x') return std::nullopt;
    std::string digits = stem.substr(at + 1, stem.size() - at - 2);
    if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    double s = std::atof(digits.c_str());
    if (!(s > 0)) return std::nullopt;
    return s;
}

// Splits "dir/name.ext" into "dir/name" and "ext" (no extension when the last component has no dot). A dot that
// starts the last component belongs to the name: "._pressed" is a name, not an empty name with an extension.
std::pair<std::string, std::string> splitExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: in "a.b/icon" it is at 1 and the name
    // starts at 4, so there is no extension. A trailing dot stays in the name.
    if (dot == std::string::npos || dot <= nameStart || dot + 1 == path.size()) return {path, ""};
    return {path.substr(0, dot), path.substr(dot + 1)};
}

// The screen's own scale comes first, then a larger file before a smaller one, as shrinking loses
// less than enlarging.
std::vector<double> preferredScales(double screenScale) {
    if (screenScale <= 1) return {1, 2, 3};
    if (screenScale <= 2) return {2, 3, 1};
    return {3, 2, 1};
}

std::string scaleText(double s) { return formatNumber(s); }

uint32_t premultiplied(const Color& c) {
    uint32_t a = c.alphaByte();
    // Scaling by the alpha byte keeps each channel at or below it, as premultiplied pixels
    // require: red 0.5 at alpha 128 gives 64.
    auto ch = [&](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * a)); };
    return (a << 24) | (ch(c.red) << 16) | (ch(c.green) << 8) | ch(c.blue);
}

} // namespace

std::shared_ptr<Image> Image::named(const std::string& name) { return named(name, Bundle::main()->bundlePath()); }

std::shared_ptr<Image> Image::named(const std::string& name, const std::string& folder) {
    if (name.empty()) return nullptr;
    double screenScale = Device::screen().scale;
    // The line breaks keep folder "a" with name "bc" apart from "ab" with "c". The scale is in the
    // key because it decides which file is picked.
    std::string key = folder + '\n' + name + '\n' + scaleText(screenScale);
    NamedCache& cache = namedCache();
    if (auto it = cache.images.find(key); it != cache.images.end()) return it->second;
    std::string base = folder.empty() ? name : folder + "/" + name;
    auto [stem, ext] = splitExtension(base);
    std::vector<std::string> extensions =
        ext.empty() ? std::vector<std::string>{"png", "jpg"} : std::vector<std::string>{ext};
    std::shared_ptr<Image> image;
    for (const std::string& e : extensions) {
        if (scaleSuffix(stem)) {
            image = namedFile(stem + "." + e);
        } else {
            for (double s : preferredScales(screenScale)) {
                std::string path = stem + (s == 1 ? "" : "@" + scaleText(s) + "x") + "." + e;
                if (files::exists(path) && (image = namedFile(path))) break;
            }
        }
        if (image) break;
    }
    if (!image) return nullptr; // misses are not cached: the file may appear later (a downloaded skin)
    return cache.images.emplace(key, image).first->second;
}

// Empties only the launch's cache; the decoded files kept for the process stay.
void Image::clearNamedCache() { namedCache().images.clear(); }

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    auto bytes = files::readFile(path);
    if (!bytes) return nullptr;
    std::string stem = splitExtension(path).first;
    return fromData(*bytes, scaleSuffix(stem).value_or(1));
}

std::shared_ptr<Image> Image::fromData(const Data& data, double scale) {
    auto image = decode(data, scale);
    return image ? *image : nullptr;
}

Result<std::shared_ptr<Image>> Image::decode(const Data& data, double scale) {
    const Error notAnImage(detail::kImageErrorDomain, detail::kNotAnImage, "the data is not an image");
    // The scale test is a negation so that NaN is refused as well.
    if (data.empty() || !(scale > 0)) return notAnImage;
    auto decoded = detail::decodeImage(data.data(), data.size());
    if (!decoded) return decoded.error();
    if (decoded->empty()) return notAnImage;
    std::vector<std::shared_ptr<Image>> frames;
    double duration = 0;
    for (detail::DecodedFrame& f : *decoded) {
        auto img = fromPixels(f.width, f.height, std::move(f.argb), scale);
        if (!img) return notAnImage;
        duration += f.delay;
        frames.push_back(std::move(img));
    }
    if (frames.size() == 1) return frames[0];
    return animated(std::move(frames), duration);
}

std::shared_ptr<Image> Image::fromPixels(int pixelWidth, int pixelHeight, std::vector<uint32_t> argb, double scale) {
    // Widening before the multiplication keeps the product from overflowing int. pixel() indexes
    // by width and height alone, so the count must match here.
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(scale > 0) || argb.size() != size_t(pixelWidth) * size_t(pixelHeight))
        return nullptr;
    auto img = alloc();
    img->width_ = pixelWidth;
    img->height_ = pixelHeight;
    img->scale_ = scale;
    img->pixels_ = std::move(argb);
    return img;
}

std::shared_ptr<Image> Image::withColor(const Color& color, Size size, double scale) {
    // The small subtraction absorbs rounding noise: 20.0000000001 gives 20 pixels rather than 21,
    // while 20.2 still gives 21.
    int w = int(std::ceil(size.width * scale - 1e-9)), h = int(std::ceil(size.height * scale - 1e-9));
    if (w <= 0 || h <= 0) return nullptr;
    return fromPixels(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), premultiplied(color)), scale);
}

std::shared_ptr<Image> Image::animated(std::vector<std::shared_ptr<Image>> frames, double duration) {
    // Null frames go before anything else, because the first one left supplies the pixels, scale
    // and settings of the result.
    frames.erase(std::remove(frames.begin(), frames.end(), nullptr), frames.end());
    if (frames.empty()) return nullptr;
    auto img = frames[0]->copy();
    img->frames_ = std::move(frames);
    img->duration_ = duration;
    return img;
}

Size Image::size() const { return {width_ / scale_, height_ / scale_}; }

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clearColor();
    uint32_t px = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    double a = (px >> 24) / 255.0;
    if (a == 0) return Color::clearColor();
    // Divides the alpha back out: 0x80400000 has alpha 128 and red 64, so red is 64 / 128 = 0.5.
    // Zero alpha has returned already, so the division is defined.
    auto ch = [&](int shift) { return std::min(1.0, ((px >> shift) & 0xFF) / 255.0 / a); };
    return Color::rgba(ch(16), ch(8), ch(0), a);
}

// Derived images start from this copy, so a new field has to be added here too or they lose it.
std::shared_ptr<Image> Image::copy() const {
    auto img = alloc();
    img->width_ = width_;
    img->height_ = height_;
    img->scale_ = scale_;
    img->pixels_ = pixels_;
    img->frames_ = frames_;
    img->duration_ = duration_;
    img->capInsets_ = capInsets_;
    img->resizingMode_ = resizingMode_;
    img->resizable_ = resizable_;
    img->renderingMode_ = renderingMode_;
    return img;
}

std::shared_ptr<Image> Image::resizable(const EdgeInsets& capInsets, ResizingMode mode) const {
    auto img = copy();
    img->capInsets_ = capInsets;
    img->resizingMode_ = mode;
    img->resizable_ = true;
    return img;
}

std::shared_ptr<Image> Image::stretchable(double leftCapWidth, double topCapHeight) const {
    Size s = size();
    EdgeInsets caps;
    if (leftCapWidth > 0) {
        caps.left = leftCapWidth;
        // Leaves one point between the caps to stretch: width 21 with a left cap of 10 gives a
        // right cap of 10. A left cap as wide as the image brings the right one to 0.
        caps.right = std::max(0.0, s.width - leftCapWidth - 1);
    }
    if (topCapHeight > 0) {
        caps.top = topCapHeight;
        caps.bottom = std::max(0.0, s.height - topCapHeight - 1);
    }
    return resizable(caps, ResizingMode::Stretch);
}

std::shared_ptr<Image> Image::withRenderingMode(RenderingMode mode) const {
    auto img = copy();
    img->renderingMode_ = mode;
    return img;
}

// Encodes this image's own pixels, which for an animation are its first frame's; the scale is not
// passed on.
std::optional<Data> Image::pngData() const { return detail::encodePng(width_, height_, pixels_); }

std::optional<Data> Image::jpegData(double quality) const {
    return detail::encodeJpeg(width_, height_, pixels_, int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
}

} // namespace platform
