#pragma once

#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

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
    ValueDictionary extra;

    // Takes every attribute that `other` sets; extra keys are merged key by key.
    void merge(const TextAttributes& other);
    bool empty() const;

    bool operator==(const TextAttributes&) const = default;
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
