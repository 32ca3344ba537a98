#include "platform/graphics/backend/TextStacking.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {
const TextAttributes kNoAttributes;
constexpr double kUnlimited = TextLayoutOptions::kUnlimited;
// Heights are sums of fractions; allow for rounding when a line just fits.
constexpr double kFitTolerance = 1e-6;
} // namespace

CodePoints::CodePoints(const AttributedString& text) {
    std::u16string units = text::toUtf16(text.string());
    const auto& runs = text.runs();
    size_t run = 0;
    for (size_t i = 0; i < units.size();) {
        char32_t c = units[i];
        size_t n = 1;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            n = 2;
        }
        while (run < runs.size() && runs[run].range.location + runs[run].range.length <= i) ++run;
        chars.push_back(c);
        offsets.push_back(i);
        attributes.push_back(run < runs.size() ? &runs[run].attributes : &kNoAttributes);
        i += n;
    }
    offsets.push_back(units.size());
}

size_t CodePoints::indexOfOffset(size_t utf16Offset) const {
    return size_t(std::lower_bound(offsets.begin(), offsets.end(), utf16Offset) - offsets.begin());
}

bool isLineEnd(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isZeroWidth(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F);
}

std::vector<Paragraph> splitParagraphs(const CodePoints& cps) {
    std::vector<Paragraph> out;
    const size_t n = cps.chars.size();
    if (n == 0) return out;
    auto styleAt = [&](size_t i) {
        const TextAttributes* a = cps.attributes[std::min(i, n - 1)];
        return a->paragraphStyle.value_or(ParagraphStyle{});
    };
    auto fontAt = [&](size_t i) {
        const TextAttributes* a = cps.attributes[std::min(i, n - 1)];
        return a->font ? *a->font : AttributedString::defaultFont();
    };
    size_t begin = 0;
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && !isLineEnd(cps.chars[i])) continue;
        out.push_back({begin, i, styleAt(begin), fontAt(begin)});
        if (i == n) break;
        size_t next = i + 1;
        if (cps.chars[i] == '\r' && next < n && cps.chars[next] == '\n') ++next;
        begin = next;
        if (begin == n) { // a final line end leaves an empty last line in the line end's style
            out.push_back({n, n, styleAt(i), fontAt(i)});
            break;
        }
    }
    return out;
}

StackedText stackLines(const CodePoints& cps, const TextLayoutOptions& options, LineBreaker& breaker) {
    StackedText result;
    TextLayout& layout = result.layout;
    std::vector<Paragraph> paragraphs = splitParagraphs(cps);
    const double maxW = options.maxSize.width;
    const double maxH = options.maxSize.height;
    const bool limitedWidth = maxW < kUnlimited;

    struct Placement {
        double lead, trail;
        TextAlignment alignment;
    };
    std::vector<Placement> placements;
    double y = 0;
    double spacingAfterPrevious = 0;
    size_t lastParagraph = 0;
    bool cut = false;

    auto edges = [&](const Paragraph& p, bool firstLine) {
        double lead = firstLine ? p.style.firstLineHeadIndent : p.style.headIndent;
        double trail = kUnlimited;
        if (p.style.tailIndent > 0)
            trail = p.style.tailIndent;
        else if (limitedWidth)
            trail = maxW + p.style.tailIndent;
        return std::pair{lead, trail};
    };
    auto available = [&](const Paragraph& p, bool firstLine) {
        auto [lead, trail] = edges(p, firstLine);
        return trail >= kUnlimited ? kUnlimited : std::max(0.0, trail - lead);
    };

    for (size_t pi = 0; pi < paragraphs.size() && !cut; ++pi) {
        const Paragraph& p = paragraphs[pi];
        LineBreakMode mode = options.lineBreakMode.value_or(p.style.lineBreakMode);
        bool wraps = mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap;
        double firstWidth = available(p, true), restWidth = available(p, false);

        std::vector<LineBox> boxes;
        if (p.begin == p.end) {
            boxes.push_back(breaker.emptyLine(p));
        } else if (wraps) {
            boxes = breaker.breakLines(p, firstWidth, restWidth, mode);
        } else {
            boxes = breaker.breakLines(p, kUnlimited, kUnlimited, mode);
            if (!boxes.empty() && boxes[0].width > firstWidth + kFitTolerance) {
                if (mode == LineBreakMode::Clip) {
                    boxes[0].width = firstWidth;
                    boxes[0].truncated = true;
                } else {
                    boxes[0] = breaker.truncate(p, p.begin, firstWidth, mode, false);
                }
            }
        }

        for (size_t bi = 0; bi < boxes.size(); ++bi) {
            const LineBox& box = boxes[bi];
            double gap = 0;
            if (!layout.lines.empty())
                gap = bi == 0 ? spacingAfterPrevious + p.style.paragraphSpacingBefore : p.style.lineSpacing;
            double natural = box.ascent + box.descent + box.leading;
            double h = natural;
            if (p.style.minimumLineHeight > 0) h = std::max(h, p.style.minimumLineHeight);
            if (p.style.maximumLineHeight > 0) h = std::min(h, p.style.maximumLineHeight);
            double top = y + gap;
            bool overLines = options.maximumNumberOfLines > 0 && layout.lines.size() >= options.maximumNumberOfLines;
            if (overLines || top + h > maxH + kFitTolerance) {
                cut = true;
                break;
            }
            auto [lead, trail] = edges(p, bi == 0);
            TextLine line;
            line.location = cps.offsets[box.begin];
            line.length = cps.offsets[box.end] - cps.offsets[box.begin];
            line.width = box.width;
            line.height = h;
            line.y = top;
            line.baseline = top + (h - natural) + box.ascent;
            line.truncated = box.truncated;
            placements.push_back({lead, trail, p.style.alignment});
            layout.lines.push_back(line);
            result.handles.push_back(box.handle);
            lastParagraph = pi;
            y = top + h;
        }
        spacingAfterPrevious = p.style.paragraphSpacing;
    }

    if (cut) {
        layout.allTextShown = false;
        if (options.truncatesLastVisibleLine && !layout.lines.empty()) {
            TextLine& last = layout.lines.back();
            const Paragraph& p = paragraphs[lastParagraph];
            bool firstLineOfParagraph = cps.indexOfOffset(last.location) == p.begin;
            double width = available(p, firstLineOfParagraph);
            LineBox box =
                breaker.truncate(p, cps.indexOfOffset(last.location), width, LineBreakMode::TruncateTail, true);
            last.length = cps.offsets[box.end] - last.location;
            last.width = box.width;
            last.truncated = true;
            result.handles.back() = box.handle;
        }
    }
    for (const TextLine& l : layout.lines)
        if (l.truncated) layout.allTextShown = false;
    // Place each line by its indent and alignment; the bounding width counts indents but not alignment room.
    double widest = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        const Placement& pl = placements[i];
        line.x = pl.lead;
        if (pl.trail < kUnlimited) {
            double room = std::max(0.0, pl.trail - pl.lead - line.width);
            if (pl.alignment == TextAlignment::Center) line.x += room / 2;
            if (pl.alignment == TextAlignment::Right) line.x += room;
        }
        widest = std::max(widest, pl.lead + line.width);
    }
    layout.size = {widest, y};
    return result;
}

} // namespace platform::detail
