#pragma once

namespace platform {

// Text alignment with the phone system's values.
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

// Line breaking with the phone system's values. The two wrapping modes break a paragraph into lines; the others
// keep each paragraph on one line, cut off at the edge (Clip) or shortened with "…" at the head, middle or tail.
enum class LineBreakMode {
    WordWrap = 0,
    CharWrap = 1,
    Clip = 2,
    TruncateHead = 3,
    TruncateTail = 4,
    TruncateMiddle = 5
};

// Underline styles: the phone system's values (none, single, thick, double).
enum UnderlineStyle : int { UnderlineNone = 0, UnderlineSingle = 1, UnderlineThick = 2, UnderlineDouble = 9 };

// A paragraph's layout, in points, with the alignment and line breaking it shares with labels and text fields. Indents
// count from the leading edge; a tail indent above 0 is the line's right end measured from the leading edge, 0 or below
// counts back from the trailing edge.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    double lineSpacing = 0;            // added between the lines of a paragraph
    double paragraphSpacing = 0;       // added after a paragraph that another one follows
    double paragraphSpacingBefore = 0; // added before a paragraph other than the first
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;
    double minimumLineHeight = 0; // 0: no minimum
    double maximumLineHeight = 0; // 0: no maximum

    bool operator==(const ParagraphStyle&) const = default;
};

} // namespace platform
