#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/ParagraphStyle.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AttributedString;
class Font;

// A font's vertical metrics in points. The descender is negative (below the baseline);
// lineHeight = ascender − descender + leading.
struct FontMetrics {
    double ascender = 0;
    double descender = 0;
    double leading = 0;
    double lineHeight = 0;
    double capHeight = 0;
    double xHeight = 0;
};

struct TextLayoutOptions {
    static constexpr double kUnlimited = std::numeric_limits<double>::max();

    // Lines wrap at the width; lines whose bottom would pass the height are left out.
    Size maxSize{kUnlimited, kUnlimited};
    size_t maximumNumberOfLines = 0; // 0: no limit
    // Replaces each paragraph's own line break mode (labels set one mode for all their text).
    std::optional<LineBreakMode> lineBreakMode;
    // When lines are left out, the last visible line ends with "…" (shortened at its tail to fit).
    bool truncatesLastVisibleLine = false;
    // Text drawn in a rectangle lower than its first line: that line is drawn centred on the rectangle, cut at its
    // edges unless this is off.
    bool clipsToRect = true;
};

// One laid-out line. Its range counts UTF-16 units of the text; x, y and baseline are relative to the layout's
// top-left corner (x is where the line's first character starts: indent and alignment).
struct TextLine {
    size_t location = 0;
    size_t length = 0;
    double x = 0;
    double y = 0;
    double width = 0;  // the characters' advance, trailing white space at a wrap excluded
    double height = 0; // the line's height (tallest font on it, within the paragraph's limits)
    double baseline = 0;
    bool truncated = false; // shortened with "…" (or clipped, for Clip)
};

struct TextLayout {
    // The bounding size: the widest line (with its indent) and the height of all lines with their spacing.
    Size size;
    std::vector<TextLine> lines;
    bool allTextShown = true; // false when lines were left out or shortened
};

// Measures and lays out text. One measurer is installed for the whole process, not per launch (an engine, no app
// state): the pango measurer with the installed fonts in the app, the fixed-metrics measurer in tests, so that
// geometry does not depend on fonts.
// Measuring runs on the main thread (the pango measurer also guards itself for other threads).
//
// Rules shared by every measurer: the text is split into paragraphs at line ends ("\n", "\r\n", "\r",
// U+2028, U+2029); a text ending with a line end has an empty last line; an empty text has no lines and the
// zero size. Lines wrap by words (a word longer than the line is broken between characters) or by characters;
// line spacing goes between the lines of a paragraph, paragraph spacing between paragraphs. Sizes are not
// rounded.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    virtual FontMetrics metrics(const Font& font) const = 0;
    virtual TextLayout layout(const AttributedString& text, const TextLayoutOptions& options) const = 0;

    // The bounding size within a maximum size.
    Size boundingSize(const AttributedString& text, const TextLayoutOptions& options) const;
    Size boundingSize(const std::string& text, const Font& font, Size maxSize) const;
    // The size of the text on one line (line ends still start new lines).
    Size singleLineSize(const std::string& text, const Font& font) const;

    // The process-wide measurer. Before any is installed, the pango measurer is installed on first use.
    static TextMeasurer& current();
    static std::shared_ptr<TextMeasurer> currentShared();
    static void install(std::shared_ptr<TextMeasurer> measurer);
    // The pango measurer: real fonts through fontconfig, one point per pixel, no hinting.
    static std::shared_ptr<TextMeasurer> makePango();
};

// Installs a measurer for a scope (a test) and puts the previous one back at its end.
class ScopedTextMeasurer {
public:
    explicit ScopedTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    ~ScopedTextMeasurer();
    ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
    ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

private:
    std::shared_ptr<TextMeasurer> previous_;
};

} // namespace platform
