#pragma once

// Pango behind our text types: the process-wide pango context, font descriptions from our fonts, and laid-out
// text that the cairo context can draw line by line. Only the graphics backend includes this header.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextMeasurer.h"

#include <pango/pangocairo.h>

#include <memory>
#include <mutex>
#include <vector>

namespace platform::detail {

// One per process, not per launch: the pango context is an engine, not app state; guarded by its mutex.
class PangoTextEngine {
public:
    static PangoTextEngine& shared();

    // Hold this while using the context or any layout made from it: pango contexts are single-threaded.
    std::recursive_mutex& mutex() { return mutex_; }
    PangoContext* context() const { return context_; }

    // A new description (free it with pango_font_description_free): the face's families, weight and slant at
    // the font's size in points, one point per device unit.
    PangoFontDescription* describe(const Font& font) const;
    FontMetrics metrics(const Font& font);

private:
    PangoTextEngine();
    ~PangoTextEngine();
    std::recursive_mutex mutex_;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
};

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

} // namespace platform::detail
