#pragma once

#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using Data = std::vector<uint8_t>;

// An immutable picture: pixels with a scale (pixels per point), or an animation of frames. Images are shared
// (std::shared_ptr); a null pointer is "no image". Pixels are premultiplied ARGB32 words (alpha in the top
// byte), row by row from the top-left.
class Image : public Object {
    APP_OBJECT(Image, Object, "UIImage")
public:
    enum class RenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };
    enum class ResizingMode { Tile = 0, Stretch = 1 };

    // --- Named images --------------------------------------------------------------------------------
    // An image of the main bundle (Bundle::main()) by name, cached. Without an extension ".png" is assumed
    // (then ".jpg"); the variant for the screen scale (Device::screen()) is preferred: "@2x" on a 2× screen,
    // then "@3x", then the plain file; on 3×: 3, 2, 1; on 1×: 1, 2, 3. A name that carries its own "@2x" is
    // taken as it stands. Nothing when no file matches or it cannot be decoded. The cache belongs to the launch;
    // main thread only.
    static std::shared_ptr<Image> named(const std::string& name);
    // The same lookup in another folder (a skin's image folder, a bundle at a path).
    static std::shared_ptr<Image> named(const std::string& name, const std::string& folder);
    static void clearNamedCache();

    // --- Other sources -------------------------------------------------------------------------------
    // A file, uncached; its scale comes from an "@2x"/"@3x" suffix of the name.
    static std::shared_ptr<Image> fromFile(const std::string& path);
    // PNG, JPEG or GIF data; a GIF with several frames becomes an animated image. Nothing for other data, or
    // for a picture over the decoding budget (more pixels or frames than a phone screen could ever use).
    static std::shared_ptr<Image> fromData(const Data& data, double scale = 1);
    // The same, with the reason when there is no image.
    static Result<std::shared_ptr<Image>> decode(const Data& data, double scale = 1);
    // Pixels as described above; nothing when the count does not match.
    static std::shared_ptr<Image> fromPixels(int pixelWidth, int pixelHeight, std::vector<uint32_t> argb,
                                             double scale = 1);
    // An image of one colour.
    static std::shared_ptr<Image> withColor(const Color& color, Size size = {1, 1}, double scale = 1);
    // An animated image: the frames (same size) shown over the duration; its own pixels are the first frame's.
    static std::shared_ptr<Image> animated(std::vector<std::shared_ptr<Image>> frames, double duration);

    // --- Reading -------------------------------------------------------------------------------------
    Size size() const; // in points
    double scale() const { return scale_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    const std::vector<uint32_t>& argb32() const { return pixels_; }
    // The colour of a pixel, unpremultiplied; clear outside the image.
    Color pixel(int x, int y) const;
    const std::vector<std::shared_ptr<Image>>& frames() const { return frames_; } // empty for a still image
    double duration() const { return duration_; }

    // --- Variants ------------------------------------------------------------------------------------
    // The same pixels, drawn stretched (or tiled) between the caps when drawn larger than the image.
    std::shared_ptr<Image> resizable(const EdgeInsets& capInsets, ResizingMode mode = ResizingMode::Stretch) const;
    // The older form: left and top caps in points; the stretched middle is one point wide and high. A cap of
    // 0 stretches the whole image in that direction.
    std::shared_ptr<Image> stretchable(double leftCapWidth, double topCapHeight) const;
    const EdgeInsets& capInsets() const { return capInsets_; }
    ResizingMode resizingMode() const { return resizingMode_; }
    bool isResizable() const { return resizable_; }
    // Stored for the views that tint template images.
    std::shared_ptr<Image> withRenderingMode(RenderingMode mode) const;
    RenderingMode renderingMode() const { return renderingMode_; }

    // --- Encoding ------------------------------------------------------------------------------------
    std::optional<Data> pngData() const;
    // JPEG at a quality from 0 to 1; transparency is dropped (transparent pixels become black).
    std::optional<Data> jpegData(double quality) const;

protected:
    Image() = default;

private:
    std::shared_ptr<Image> copy() const;

    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    std::vector<uint32_t> pixels_;
    std::vector<std::shared_ptr<Image>> frames_;
    double duration_ = 0;
    EdgeInsets capInsets_;
    ResizingMode resizingMode_ = ResizingMode::Tile;
    bool resizable_ = false;
    RenderingMode renderingMode_ = RenderingMode::Automatic;
};

} // namespace platform
