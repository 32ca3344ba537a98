#pragma once

// Pango behind our text types: the process-wide pango context and font descriptions from our fonts. Only the
// graphics backend includes this header.

#include "platform/graphics/TextMeasurer.h"

#include <pango/pangocairo.h>

#include <mutex>

namespace platform {
class Font;
}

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

} // namespace platform::detail
