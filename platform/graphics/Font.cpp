/*
 * Forwards font lookup to the registry and metric queries to the current text measurer. No metrics
 * are stored in the font here, so the same font can report different values once another measurer
 * is current.
 */
#include "platform/graphics/Font.h"

#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/TextMeasurer.h"

namespace platform {

std::optional<Font> Font::named(const std::string& name, double size) { return FontRegistry::font(name, size); }
std::optional<Font> Font::fromFamily(const std::string& family, bool bold, bool italic, double size) {
    return FontRegistry::font(family, bold, italic, size);
}
Font Font::systemFont(double size) { return FontRegistry::systemFont(size, false); }
Font Font::boldSystemFont(double size) { return FontRegistry::systemFont(size, true); }

// Copies the font and replaces its size without another registry lookup.
Font Font::withSize(double size) const {
    Font f = *this;
    f.size_ = size;
    return f;
}

// Each getter computes a full FontMetrics and keeps one field; code needing several can call
// metrics once.
double Font::ascender() const { return TextMeasurer::current().metrics(*this).ascender; }
double Font::descender() const { return TextMeasurer::current().metrics(*this).descender; }
double Font::leading() const { return TextMeasurer::current().metrics(*this).leading; }
double Font::lineHeight() const { return TextMeasurer::current().metrics(*this).lineHeight; }
double Font::capHeight() const { return TextMeasurer::current().metrics(*this).capHeight; }
double Font::xHeight() const { return TextMeasurer::current().metrics(*this).xHeight; }

} // namespace platform
