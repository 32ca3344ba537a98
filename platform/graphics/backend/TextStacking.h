#pragma once

// Shared by the text measurers: splits a text into paragraphs, asks a backend to break each into lines, and
// stacks the lines with indents, spacing, alignment, line limits and truncation.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextMeasurer.h"

#include <string>
#include <vector>

namespace platform::detail {

// The text as code points, with each one's UTF-16 offset and its run's attributes.
struct CodePoints {
    std::vector<char32_t> chars;
    std::vector<size_t> offsets;                   // UTF-16 offset of each code point; one extra for the end
    std::vector<const TextAttributes*> attributes; // per code point
    explicit CodePoints(const AttributedString& text);
    size_t indexOfOffset(size_t utf16Offset) const; // the code point at or after the offset
};

struct Paragraph {
    size_t begin = 0; // code point indexes, line end excluded
    size_t end = 0;
    ParagraphStyle style;
    Font font; // at the paragraph's start (for an empty paragraph: the line end's, or the text's last)
};

// One line as a backend breaks it: code point range, advance and vertical extent.
struct LineBox {
    size_t begin = 0;
    size_t end = 0;
    double width = 0;
    double ascent = 0;  // above the baseline
    double descent = 0; // below the baseline, positive
    double leading = 0;
    bool truncated = false;
    int handle = -1; // the backend's own reference to the line, for drawing
};

class LineBreaker {
public:
    virtual ~LineBreaker() = default;
    // Breaks [p.begin, p.end) into lines; widths may be TextLayoutOptions::kUnlimited (no wrapping).
    virtual std::vector<LineBox> breakLines(const Paragraph& p, double firstWidth, double restWidth,
                                            LineBreakMode mode) = 0;
    // One line of [begin, p.end) shortened with "…" at the head, middle or tail to fit the width. With
    // `forceEllipsis` the "…" is added even when the text fits (text follows that is not shown).
    virtual LineBox truncate(const Paragraph& p, size_t begin, double width, LineBreakMode mode,
                             bool forceEllipsis) = 0;
    // An empty line in the paragraph's font.
    virtual LineBox emptyLine(const Paragraph& p) = 0;
};

std::vector<Paragraph> splitParagraphs(const CodePoints& cps);

// The layout, and for each of its lines the LineBox handle it came from.
struct StackedText {
    TextLayout layout;
    std::vector<int> handles;
};
StackedText stackLines(const CodePoints& cps, const TextLayoutOptions& options, LineBreaker& breaker);

bool isLineEnd(char32_t c);
// Characters drawn full width (CJK ideographs, kana, Hangul, full-width forms, wide symbols).
bool isWide(char32_t c);
bool isZeroWidth(char32_t c);

} // namespace platform::detail
