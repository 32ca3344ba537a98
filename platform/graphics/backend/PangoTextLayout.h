#pragma once

// Laid-out text that the cairo context can draw line by line, made by pango. Only the graphics backend includes
// this header.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextMeasurer.h"

#include <pango/pangocairo.h>

#include <memory>
#include <vector>

namespace platform::detail {

// Text laid out with pango, with the layouts kept for drawing. Make and use it under the engine's mutex.
class PangoTextLayout {
public:
    PangoTextLayout(const AttributedString& text, const TextLayoutOptions& options);
    ~PangoTextLayout();
    PangoTextLayout(const PangoTextLayout&) = delete;
    PangoTextLayout& operator=(const PangoTextLayout&) = delete;

    const TextLayout& layout() const { return layout_; }
    // Draws every line with its top-left corner of the layout at `origin` (user space of the cairo context).
    // Text without a colour attribute is black.
    void draw(cairo_t* cr, double originX, double originY) const;

    struct Source; // the layouts made for the text's lines

private:
    AttributedString text_;
    TextLayout layout_;
    std::vector<int> handles_;
    std::unique_ptr<Source> source_;
};

// The text laid out with the options, shared with every other request for the same text and options among the
// texts laid out last: a label measured on layout, measured again on its display pass and drawn on every
// rendering lays its text out once. Call it and use the layout under the engine's mutex.
std::shared_ptr<const PangoTextLayout> sharedTextLayout(const AttributedString& text, const TextLayoutOptions& options);

} // namespace platform::detail
