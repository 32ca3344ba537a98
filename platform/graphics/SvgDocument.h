#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Image;

// A parsed SVG document (librsvg). Nothing outside the document is read: no files, no URLs.
class SvgDocument {
public:
    // The document parsed from its bytes; null for a malformed or empty document, or one without a size
    // (no width/height and no view box).
    static std::shared_ptr<SvgDocument> parse(std::string_view bytes);
    static std::shared_ptr<SvgDocument> parse(const std::vector<uint8_t>& bytes);

    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The document's own size in points (its width and height, else its view box).
    Size intrinsicSize() const;
    // The size that fits inside `box` with the document's aspect ratio (48 × 32 in 24 × 24 gives 24 × 16).
    Size fittingSize(Size box) const;
    // The document rendered into an image of fittingSize(box) at the scale; null when that size is empty or
    // rendering fails.
    std::shared_ptr<Image> render(Size box, double scale = 1) const;

    struct Handle;

private:
    explicit SvgDocument(std::unique_ptr<Handle> handle, Size size);
    std::unique_ptr<Handle> handle_;
    Size size_;
};

} // namespace platform
