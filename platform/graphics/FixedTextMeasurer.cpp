/*
 * Lays out text with widths and heights computed from point sizes alone, without reading a font.
 * The layout call decodes the text into code points and wraps them in a breaker, which supplies
 * line breaking, truncation and empty lines to the shared stacking code. Positions are indexes
 * into the whole text's code points, not offsets within a paragraph.
 */
#include "platform/graphics/FixedTextMeasurer.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/backend/TextStacking.h"

#include <algorithm>

namespace platform {

namespace {

using detail::CodePoints;
using detail::LineBox;
using detail::Paragraph;

// Absorbs rounding in summed advances, so text exactly as wide as its line still fits; in doubles
// 0.1 + 0.2 already exceeds 0.3.
constexpr double kFitTolerance = 1e-9;

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Keeps a reference to the code points, which must outlive it.
class FixedBreaker : public detail::LineBreaker {
public:
    explicit FixedBreaker(const CodePoints& cps) : cps_(cps) {}

    // Fills lines greedily; each starts where the one before ended, and an empty paragraph gives
    // none. With "ab cd" in 10 points and width 20, the d would reach 25, so word wrap goes back
    // to the break after the space: the first line is "ab " with width 10, the second "cd".
    std::vector<LineBox> breakLines(const Paragraph& p, double firstWidth, double restWidth,
                                    LineBreakMode mode) override {
        std::vector<LineBox> lines;
        size_t pos = p.begin;
        while (pos < p.end) {
            double avail = lines.empty() ? firstWidth : restWidth;
            double w = 0;
            size_t i = pos;
            size_t breakAt = 0; // 0: no break opportunity seen yet
            double breakWidth = 0;
            while (i < p.end) {
                char32_t c = cps_.chars[i];
                double cw = advance(i);
                if (isSpace(c)) {
                    // Spaces hang past the edge; a break may follow them.
                    w += cw;
                    ++i;
                    // Recorded after the last space of a run, so the whole run stays on this line.
                    if (i < p.end && !isSpace(cps_.chars[i])) {
                        breakAt = i;
                        breakWidth = trimmedWidth(pos, i, w);
                    }
                    continue;
                }
                // The first character is accepted even when too wide; otherwise a narrow width
                // would leave pos unmoved and the loop would not end.
                if (i > pos && w + cw > avail + kFitTolerance) break;
                w += cw;
                ++i;
                // No break is offered before a space, which has to hang on this line.
                if (i < p.end && !isSpace(cps_.chars[i]) && (detail::isWide(c) || detail::isWide(cps_.chars[i]))) {
                    breakAt = i;
                    breakWidth = w;
                }
            }
            LineBox box = extent(pos, i);
            if (i >= p.end) {
                box.end = p.end;
                box.width = w;
                pos = p.end;
            } else if (mode == LineBreakMode::WordWrap && breakAt > pos) {
                box.end = breakAt;
                box.width = breakWidth;
                // Measures the height again, as the first extent included characters that now move
                // to the next line and may have larger fonts.
                box = withExtent(box);
                pos = breakAt;
            } else {
                box.end = i;
                box.width = trimmedWidth(pos, i, w);
                box = withExtent(box);
                pos = i;
                while (pos < p.end && isSpace(cps_.chars[pos])) ++pos; // spaces at a wrap stay on the line above
                box.end = pos;
            }
            lines.push_back(box);
        }
        return lines;
    }

    // Forcing adds the ellipsis even to text that fits. For "Hello" in 10 points and width 20, the
    // ellipsis takes 5 and leaves room for three characters: "…llo", "He…o" or "Hel…", each 20
    // wide. The height is taken from all the remaining text, including what is cut.
    LineBox truncate(const Paragraph& p, size_t begin, double width, LineBreakMode mode, bool force) override {
        double total = 0;
        for (size_t i = begin; i < p.end; ++i) total += advance(i);
        LineBox box = withExtent(LineBox{begin, p.end});
        if (!force && total <= width + kFitTolerance) {
            box.width = total;
            return box;
        }
        double ellipsis = FixedTextMeasurer::kNarrowAdvance * fontAt(begin).pointSize();
        // When even the ellipsis is too wide, no room is left and the reported width exceeds the
        // limit.
        double room = std::max(0.0, width - ellipsis);
        box.truncated = true;
        if (mode == LineBreakMode::TruncateHead) {
            double w = 0;
            size_t i = p.end;
            while (i > begin && w + advance(i - 1) <= room + kFitTolerance) w += advance(--i);
            // The range stays whole for head and middle truncation; just the width and the
            // truncated flag change.
            box.width = w + ellipsis;
        } else if (mode == LineBreakMode::TruncateMiddle) {
            double w = 0;
            size_t head = begin, tail = p.end;
            bool takeHead = true;
            while (head < tail) {
                double cw = takeHead ? advance(head) : advance(tail - 1);
                // Stops at the first character that does not fit, without trying the other end.
                if (w + cw > room + kFitTolerance) break;
                w += cw;
                takeHead ? ++head : --tail;
                takeHead = !takeHead;
            }
            box.width = w + ellipsis;
        } else {
            double w = 0;
            size_t i = begin;
            while (i < p.end && w + advance(i) <= room + kFitTolerance) w += advance(i++);
            box.end = i;
            box.width = w + ellipsis;
        }
        return box;
    }

    LineBox emptyLine(const Paragraph& p) override {
        LineBox box{p.begin, p.end};
        // With no characters to measure, the paragraph's own font sets the height.
        setMetrics(box, p.font.pointSize());
        return box;
    }

private:
    Font fontAt(size_t i) const {
        if (cps_.chars.empty()) return AttributedString::defaultFont();
        // An index past the end takes the last character's attributes.
        const TextAttributes* a = cps_.attributes[std::min(i, cps_.chars.size() - 1)];
        return a->font ? *a->font : AttributedString::defaultFont();
    }

    double advance(size_t i) const {
        char32_t c = cps_.chars[i];
        const TextAttributes* a = cps_.attributes[i];
        double size = a->font ? a->font->pointSize() : AttributedString::defaultFont().pointSize();
        double w = detail::isZeroWidth(c) ? 0
                   : detail::isWide(c)    ? FixedTextMeasurer::kWideAdvance * size
                                          : FixedTextMeasurer::kNarrowAdvance * size;
        // Kern is added to zero-width characters too.
        return w + a->kern.value_or(0);
    }

    // The width of [begin, end) without its trailing spaces, given the width with them.
    double trimmedWidth(size_t begin, size_t end, double width) const {
        while (end > begin && isSpace(cps_.chars[end - 1])) width -= advance(--end);
        return width;
    }

    static void setMetrics(LineBox& box, double size) {
        // Keeps the larger value, so the biggest font sets the line: 10 and 20 points together
        // give ascent 18 and descent 6. Descent is stored positive, hence the minus sign.
        box.ascent = std::max(box.ascent, FixedTextMeasurer::kAscender * size);
        box.descent = std::max(box.descent, -FixedTextMeasurer::kDescender * size);
    }

    LineBox extent(size_t begin, size_t end) const { return withExtent(LineBox{begin, end}); }

    LineBox withExtent(LineBox box) const {
        // Reset first, because setMetrics can only raise the values.
        box.ascent = box.descent = box.leading = 0;
        // An empty range still takes its height from the character at its start, if there is one.
        size_t last = std::max(box.end, box.begin + 1);
        for (size_t i = box.begin; i < last && i < cps_.chars.size(); ++i) setMetrics(box, fontAt(i).pointSize());
        return box;
    }

    const CodePoints& cps_;
};

} // namespace

FontMetrics FixedTextMeasurer::metrics(const Font& font) const {
    double s = font.pointSize();
    FontMetrics m;
    m.ascender = kAscender * s;
    m.descender = kDescender * s;
    m.leading = 0;
    m.lineHeight = m.ascender - m.descender;
    m.capHeight = kCapHeight * s;
    m.xHeight = kXHeight * s;
    return m;
}

TextLayout FixedTextMeasurer::layout(const AttributedString& text, const TextLayoutOptions& options) const {
    CodePoints cps(text);
    FixedBreaker breaker(cps);
    return detail::stackLines(cps, options, breaker).layout;
}

} // namespace platform
