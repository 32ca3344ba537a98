#pragma once

#include "platform/graphics/TextMeasurer.h"

namespace platform {

// A measurer with fixed, font-independent metrics, for tests: layout results follow from the text alone.
// For a font of point size s (any name, any weight):
//   advance   0.5·s for each character, except: 1.0·s for wide characters (CJK ideographs and punctuation,
//             kana, Hangul, full-width forms, wide emoji); 0 for combining marks, zero-width characters and
//             variation selectors; the "…" that truncation adds is 0.5·s. A kern attribute adds its points
//             after each character.
//   ascender  0.9·s    descender  −0.3·s    leading  0    line height  1.2·s
//   capHeight 0.7·s    xHeight    0.5·s
// Example: "Hello" in a 10-point font is 25 × 12; "你好" in a 10-point font is 20 × 12.
// Word wrapping breaks after spaces and before or after a wide character; spaces at a wrap hang past the edge
// and are not counted in the line's width (spaces at a paragraph's end are).
class FixedTextMeasurer : public TextMeasurer {
public:
    static constexpr double kNarrowAdvance = 0.5;
    static constexpr double kWideAdvance = 1.0;
    static constexpr double kAscender = 0.9;
    static constexpr double kDescender = -0.3;
    static constexpr double kLineHeight = kAscender - kDescender; // no leading
    static constexpr double kCapHeight = 0.7;
    static constexpr double kXHeight = 0.5;

    FontMetrics metrics(const Font& font) const override;
    TextLayout layout(const AttributedString& text, const TextLayoutOptions& options) const override;
};

} // namespace platform
