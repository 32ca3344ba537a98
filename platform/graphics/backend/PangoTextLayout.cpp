/*
 * Lays out attributed text with pango, draws it through cairo, and keeps finished layouts for
 * reuse. The constructor passes the text's code points and a PangoBreaker to stackLines, whose
 * result holds the placed lines and a handle for each. A handle indexes Source::lines, which leads
 * draw back to the pango line, so the pango layouts live as long as the object that measured them.
 * sharedTextLayout answers repeated requests from a bounded cache and builds a layout only on a
 * miss. No lock is taken here: callers hold the engine's mutex while making, fetching or drawing a
 * layout.
 */
#include "platform/graphics/backend/PangoTextLayout.h"

#include "platform/core/detail/TextUtf8.h"
#include "platform/graphics/backend/PangoTextEngine.h"
#include "platform/graphics/backend/TextStacking.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <list>
#include <unordered_map>

namespace platform::detail {

namespace {

// Slack in points, so that rounding noise in a measured width does not count as overflowing the
// line.
constexpr double kFitTolerance = 1e-6;

// Widths beyond this are "no limit" for pango (its units are ints of 1/1024 point).
bool fitsPango(double width) { return width >= 0 && width * PANGO_SCALE < double(INT_MAX / 2); }

guint16 channel(double v) { return guint16(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

// The range is in UTF-8 bytes, with the end excluded. The list takes ownership of the attribute,
// so callers must not free it.
void insert(PangoAttrList* list, PangoAttribute* a, guint start, guint end) {
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);
}

} // namespace

// Owns one reference to each pango layout; the entries in lines only borrow those pointers. A
// line's handle is its index in lines, so entries must not be removed or reordered.
struct PangoTextLayout::Source {
    struct LineRef {
        PangoLayout* layout;
        int index;
    };
    std::vector<PangoLayout*> layouts;
    std::vector<LineRef> lines;
    ~Source() {
        for (PangoLayout* l : layouts) g_object_unref(l);
    }
};

namespace {

class PangoBreaker : public LineBreaker {
public:
    PangoBreaker(const CodePoints& cps, PangoTextLayout::Source& source) : cps_(cps), source_(source) {}

    // Lays the whole paragraph out once and lets pango choose the breaks, then reports each line
    // in code points of the full text.
    std::vector<LineBox> breakLines(const Paragraph& p, double firstWidth, double restWidth,
                                    LineBreakMode mode) override {
        std::vector<size_t> bytes;
        PangoLayout* layout = make(p.begin, p.end, "", bytes);
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        // If either width is negative or too large for pango, no width is set and the paragraph
        // stays on one line.
        if (fitsPango(firstWidth) && fitsPango(restWidth)) {
            // Pango narrows the first line by a positive indent, the others by a negative one.
            double width = std::max(firstWidth, restWidth);
            pango_layout_set_width(layout, int(width * PANGO_SCALE));
            // With a first width of 80 and 100 for the rest, the layout is 100 wide with an indent
            // of +20; with 100 and 80 it is 100 wide with an indent of −20, which narrows the
            // later lines to 80.
            pango_layout_set_indent(
                layout,
                int((firstWidth < restWidth ? restWidth - firstWidth : -(firstWidth - restWidth)) * PANGO_SCALE));
            if (p.style.alignment == TextAlignment::Justified) pango_layout_set_justify(layout, TRUE);
        }
        std::vector<LineBox> boxes;
        int count = pango_layout_get_line_count(layout);
        for (int k = 0; k < count; ++k) {
            PangoLayoutLine* line = pango_layout_get_line_readonly(layout, k);
            LineBox box = extents(layout, k);
            box.begin = p.begin + codePointAt(bytes, size_t(line->start_index));
            box.end = p.begin + codePointAt(bytes, size_t(line->start_index + line->length));
            boxes.push_back(box);
        }
        return boxes;
    }

    // Puts everything from begin to the paragraph's end on one line. With force, an ellipsis is
    // added to the text itself, so the line is marked as cut even when the remaining characters
    // would fit.
    LineBox truncate(const Paragraph& p, size_t begin, double width, LineBreakMode mode, bool force) override {
        std::vector<size_t> bytes;
        PangoLayout* layout = make(begin, p.end, force ? "\u2026" : "", bytes);
        // A width of −1 means no limit, which also leaves the ellipsizing below without effect.
        pango_layout_set_width(layout, fitsPango(width) ? int(width * PANGO_SCALE) : -1);
        pango_layout_set_ellipsize(layout, mode == LineBreakMode::TruncateHead     ? PANGO_ELLIPSIZE_START
                                           : mode == LineBreakMode::TruncateMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                                                   : PANGO_ELLIPSIZE_END);
        LineBox box = extents(layout, 0);
        // The box covers the characters hidden behind the ellipsis too, so the text counts as used
        // up to the paragraph's end.
        box.begin = begin;
        box.end = p.end;
        box.truncated = force || pango_layout_is_ellipsized(layout);
        // The ellipsis alone can be wider than a very narrow line; the reported width is held to
        // the limit.
        if (box.width > width + kFitTolerance && fitsPango(width)) box.width = width;
        return box;
    }

    // Makes no pango line and sets no handle, as there is nothing to draw. The metrics' descender
    // is negative below the baseline while a box's descent is positive, hence the sign change.
    LineBox emptyLine(const Paragraph& p) override {
        FontMetrics m = PangoTextEngine::shared().metrics(p.font);
        LineBox box{p.begin, p.end};
        box.ascent = m.ascender;
        box.descent = -m.descender;
        return box;
    }

private:
    // A layout of code points [begin, end) (plus a suffix in the last character's attributes), with the byte
    // offset of each code point.
    PangoLayout* make(size_t begin, size_t end, const char* suffix, std::vector<size_t>& bytes) {
        PangoTextEngine& engine = PangoTextEngine::shared();
        std::string utf8;
        bytes.clear();
        for (size_t i = begin; i < end; ++i) {
            bytes.push_back(utf8.size());
            text::detail::appendUtf8(utf8, cps_.chars[i]);
        }
        // One entry more than there are code points, so a line ending at the end of the text maps
        // to end. It is taken before the suffix is added, which therefore has no code point of its
        // own.
        bytes.push_back(utf8.size());
        utf8 += suffix;

        PangoLayout* layout = pango_layout_new(engine.context());
        // Source takes over the reference at once and releases it in its destructor.
        source_.layouts.push_back(layout);
        pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
        // Keeps separator characters inside the range from starting new paragraphs.
        pango_layout_set_single_paragraph_mode(layout, TRUE);
        // Applies to characters whose attributes name no font.
        PangoFontDescription* base = engine.describe(AttributedString::defaultFont());
        pango_layout_set_font_description(layout, base);
        pango_font_description_free(base);

        PangoAttrList* list = pango_attr_list_new();
        size_t i = begin;
        while (i < end) {
            const TextAttributes* a = cps_.attributes[i];
            // A run is a stretch of code points sharing the same attributes object; the comparison
            // is by pointer, not by value.
            size_t j = i;
            while (j < end && cps_.attributes[j] == a) ++j;
            guint s = guint(bytes[i - begin]);
            // The last run reaches to the end of the string, so the suffix looks like the last
            // character.
            guint e = j == end ? guint(utf8.size()) : guint(bytes[j - begin]);
            addAttributes(list, *a, s, e);
            i = j;
        }
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);
        return layout;
    }

    static void addAttributes(PangoAttrList* list, const TextAttributes& a, guint s, guint e) {
        if (a.font) {
            PangoFontDescription* d = PangoTextEngine::shared().describe(*a.font);
            // The attribute copies the description, so ours is freed straight after.
            insert(list, pango_attr_font_desc_new(d), s, e);
            pango_font_description_free(d);
        }
        if (a.foregroundColor) {
            const Color& c = *a.foregroundColor;
            insert(list, pango_attr_foreground_new(channel(c.red), channel(c.green), channel(c.blue)), s, e);
            // Pango reads an alpha of 0 as "unset"; the smallest step is as good as transparent.
            insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.alpha))), s, e);
        }
        if (a.backgroundColor) {
            const Color& c = *a.backgroundColor;
            insert(list, pango_attr_background_new(channel(c.red), channel(c.green), channel(c.blue)), s, e);
            insert(list, pango_attr_background_alpha_new(std::max<guint16>(1, channel(c.alpha))), s, e);
        }
        if (a.underlineStyle && *a.underlineStyle != UnderlineNone) {
            PangoUnderline u = *a.underlineStyle == UnderlineDouble ? PANGO_UNDERLINE_DOUBLE : PANGO_UNDERLINE_SINGLE;
            insert(list, pango_attr_underline_new(u), s, e);
            if (a.underlineColor) {
                const Color& c = *a.underlineColor;
                insert(list, pango_attr_underline_color_new(channel(c.red), channel(c.green), channel(c.blue)), s, e);
            }
        }
        if (a.kern) insert(list, pango_attr_letter_spacing_new(int(*a.kern * PANGO_SCALE)), s, e);
    }

    // Finds the first code point starting at or after the byte offset. For "éa" the offsets are 0,
    // 2, 3: byte 2 gives 1, and byte 3 gives 2, the end.
    size_t codePointAt(const std::vector<size_t>& bytes, size_t byteOffset) const {
        auto it = std::lower_bound(bytes.begin(), bytes.end(), byteOffset);
        return size_t(it - bytes.begin());
    }

    // Measures a line and also records it in Source, so each call yields a new handle. Pango's
    // logical rectangle is relative to the baseline with y downwards: y = −9 and height 12, in
    // points, give an ascent of 9 and a descent of 3.
    LineBox extents(PangoLayout* layout, int index) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, index);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        LineBox box;
        box.width = double(logical.width) / PANGO_SCALE;
        box.ascent = -double(logical.y) / PANGO_SCALE;
        box.descent = double(logical.height + logical.y) / PANGO_SCALE;
        box.handle = int(source_.lines.size());
        source_.lines.push_back({layout, index});
        return box;
    }

    const CodePoints& cps_;
    PangoTextLayout::Source& source_;
};

} // namespace

PangoTextLayout::PangoTextLayout(const AttributedString& text, const TextLayoutOptions& options)
    : text_(text), source_(std::make_unique<Source>()) {
    CodePoints cps(text_);
    PangoBreaker breaker(cps, *source_);
    StackedText stacked = stackLines(cps, options, breaker);
    layout_ = std::move(stacked.layout);
    handles_ = std::move(stacked.handles);
}

// Defined here because Source is a complete type only in this file, and unique_ptr needs that to
// delete it.
PangoTextLayout::~PangoTextLayout() = default;

void PangoTextLayout::draw(cairo_t* cr, double originX, double originY) const {
    cairo_save(cr);
    // Pango paints text without a colour attribute in the current source, so this sets the default
    // to black.
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (size_t i = 0; i < layout_.lines.size(); ++i) {
        // handles_ runs parallel to the lines; a negative handle marks a line with no pango line
        // behind it.
        if (handles_[i] < 0) continue;
        const TextLine& line = layout_.lines[i];
        const Source::LineRef& ref = source_->lines[size_t(handles_[i])];
        PangoLayoutLine* pl = pango_layout_get_line_readonly(ref.layout, ref.index);
        if (!pl) continue;
        double x = originX + line.x, y = originY + line.baseline;
        // Stroke attributes apply per line, taken from its first character.
        const TextAttributes& a = text_.attributesAt(line.location);
        // The stroke width is a percentage of the font size and its sign picks the mode: 0 fills
        // only, a positive value strokes only, a negative one fills and then strokes. At 20
        // points, −3 fills and adds an outline 0.6 wide.
        double stroke = a.strokeWidth.value_or(0);
        if (stroke <= 0) {
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout_line(cr, pl);
        }
        if (stroke != 0) {
            Color c = a.strokeColor.value_or(a.foregroundColor.value_or(Color::blackColor()));
            double size = a.font ? a.font->pointSize() : AttributedString::defaultFont().pointSize();
            // Drops any path left over, so that only this line's glyph outlines are stroked.
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            pango_cairo_layout_line_path(cr, pl);
            cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
            cairo_set_line_width(cr, std::fabs(stroke) / 100 * size);
            cairo_stroke(cr);
            // Back to black, or the next line's uncoloured text would take the stroke colour.
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
        }
    }
    cairo_restore(cr);
}

namespace {

// Any option that affects the layout must be compared here, or the cache would return a layout
// made for other options.
bool sameOptions(const TextLayoutOptions& a, const TextLayoutOptions& b) {
    return a.maxSize == b.maxSize && a.maximumNumberOfLines == b.maximumNumberOfLines &&
           a.lineBreakMode == b.lineBreakMode && a.truncatesLastVisibleLine == b.truncatesLastVisibleLine &&
           a.clipsToRect == b.clipsToRect;
}

// Covers only part of the key: colours and the line break mode, for instance, are left out.
// Different keys may therefore share a hash, and get compares them in full.
size_t keyHash(const AttributedString& text, const TextLayoutOptions& options) {
    size_t h = std::hash<std::string>{}(text.string());
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(text.runs().size());
    for (const auto& run : text.runs())
        if (run.attributes.font) mix(std::hash<double>{}(run.attributes.font->pointSize()));
    mix(std::hash<double>{}(options.maxSize.width));
    mix(std::hash<double>{}(options.maxSize.height));
    mix(options.maximumNumberOfLines);
    return h;
}

// The layouts last asked for, the most recent first. Fonts are fixed for the process, so a layout stays right
// for its text and options; only the count is bounded.
class LayoutCache {
public:
    // The result is shared, so a layout still held by a caller survives its eviction.
    std::shared_ptr<const PangoTextLayout> get(const AttributedString& text, const TextLayoutOptions& options) {
        const size_t hash = keyHash(text, options);
        auto [first, last] = index_.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            Entry& entry = *it->second;
            if (sameOptions(entry.options, options) && entry.text == text) {
                // Moves the entry to the front without copying it; list iterators stay valid, so
                // index_ needs no update.
                entries_.splice(entries_.begin(), entries_, it->second);
                return entry.layout;
            }
        }
        auto layout = std::make_shared<const PangoTextLayout>(text, options);
        entries_.push_front({hash, text, options, layout});
        index_.emplace(hash, entries_.begin());
        // The new entry is at the front, so the 513th pushes out the least recently used one, not
        // itself.
        if (entries_.size() > kCapacity) evictOldest();
        return layout;
    }

private:
    static constexpr size_t kCapacity = 512;
    struct Entry {
        // Kept so that eviction can find the index entry without hashing the text again.
        size_t hash;
        AttributedString text;
        TextLayoutOptions options;
        std::shared_ptr<const PangoTextLayout> layout;
    };
    // Several entries can share a hash, so the index entry is matched by its iterator. It goes
    // before the list node does, as the iterator would otherwise dangle.
    void evictOldest() {
        auto oldest = std::prev(entries_.end());
        auto [first, last] = index_.equal_range(oldest->hash);
        for (auto it = first; it != last; ++it)
            if (it->second == oldest) {
                index_.erase(it);
                break;
            }
        entries_.pop_back();
    }
    std::list<Entry> entries_;
    std::unordered_multimap<size_t, std::list<Entry>::iterator> index_;
};

} // namespace

std::shared_ptr<const PangoTextLayout> sharedTextLayout(const AttributedString& text,
                                                        const TextLayoutOptions& options) {
    static LayoutCache cache;
    return cache.get(text, options);
}

} // namespace platform::detail
