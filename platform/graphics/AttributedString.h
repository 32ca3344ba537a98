#pragma once

#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The keys of TextAttributes::extra, sorted by name. Copies share one set of entries until one of them changes it,
// so the runs and styles that carry the same keys hold them once (a marked-up text copies its attributes into
// every run).
class AttributeDictionary {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    const_iterator begin() const { return entries().begin(); }
    const_iterator end() const { return entries().end(); }
    size_t size() const { return entries().size(); }
    bool empty() const { return entries().empty(); }
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    // The value under the key; throws std::out_of_range without one.
    const Value& at(std::string_view key) const;
    // The value under the key, added as null without one.
    Value& operator[](std::string_view key);
    void set(std::string_view key, Value value) { (*this)[key] = std::move(value); }
    // Whether the key was there.
    bool erase(std::string_view key);

    bool operator==(const AttributeDictionary& other) const {
        return entries_ == other.entries_ || entries() == other.entries();
    }

private:
    const std::vector<Entry>& entries() const;
    // The entries this copy alone holds, copied first while another copy shares them.
    std::vector<Entry>& ownEntries();

    std::shared_ptr<std::vector<Entry>> entries_;
};

// The attributes of a stretch of text. Unset attributes take the defaults when drawn or measured: the font
// AttributedString::defaultFont(), black text, the default paragraph style, no stroke, no underline.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<Color> strokeColor;
    // Percent of the font size: above 0 strokes the glyphs without filling them, below 0 fills and strokes.
    std::optional<double> strokeWidth;
    std::optional<int> underlineStyle; // UnderlineStyle values
    std::optional<Color> underlineColor;
    std::optional<double> kern; // extra points after each character
    // Any other key the app attaches ("href", "src", "width", "height", "descent", "style", ...).
    AttributeDictionary extra;

    // Takes every attribute that `other` sets; extra keys are merged key by key.
    void merge(const TextAttributes& other);
    bool empty() const;

    bool operator==(const TextAttributes& o) const {
        // The extra keys first: they are what most often tells neighbouring runs of marked-up text apart.
        return extra == o.extra && font == o.font && foregroundColor == o.foregroundColor &&
               backgroundColor == o.backgroundColor && paragraphStyle == o.paragraphStyle &&
               strokeColor == o.strokeColor && strokeWidth == o.strokeWidth && underlineStyle == o.underlineStyle &&
               underlineColor == o.underlineColor && kern == o.kern;
    }
};

// Text with attributes over ranges. Ranges and lengths count UTF-16 units, as the app's strings do; the text is
// kept as UTF-8. The runs cover the whole text in order, without gaps, and neighbouring runs differ.
class AttributedString {
public:
    struct Run {
        text::Range range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});

    // The font used where a run sets none, as on the phone system: Helvetica 12.
    static Font defaultFont();

    const std::string& string() const { return text_; }
    size_t length() const { return length_; } // UTF-16 units
    bool empty() const { return length_ == 0; }
    const std::vector<Run>& runs() const { return runs_; }

    void append(const std::string& text, const TextAttributes& attributes = {});
    void append(const AttributedString& other);
    // Replaces the attributes over the range (clamped to the text).
    void setAttributes(const TextAttributes& attributes, text::Range range);
    // Adds the set attributes over the range, keeping the others.
    void addAttributes(const TextAttributes& attributes, text::Range range);
    void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, {0, length_}); }
    // The attributes at a UTF-16 index and the run's range; empty attributes past the end.
    const TextAttributes& attributesAt(size_t index, text::Range* effectiveRange = nullptr) const;
    AttributedString substring(text::Range range) const;

    bool operator==(const AttributedString&) const = default;

private:
    void appendRun(text::Range range, const TextAttributes& attributes);
    void normalize();

    std::string text_;
    size_t length_ = 0;
    std::vector<Run> runs_;
};

} // namespace platform
