#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class AttributedString;
}

namespace platform::ui {

// Read-only text: plain text with one font, colour and alignment, or attributed text with its own runs (setting
// the font, colour or alignment afterwards applies them to the whole attributed text, as the toolkit does). It
// draws its text centred vertically, wrapped in its width up to numberOfLines lines (0: no limit), the last line
// cut per lineBreakMode; one-line text may shrink to fit the width. Sizes are measured by the installed
// TextMeasurer and rounded up to the pixel grid.
class Label : public View {
    APP_OBJECT(Label, View, "UILabel")

public:
    ~Label() override;
    void initWithFrame(const Rect& frame) override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The text with its attributes: the explicit attributed text, or the plain text in the label's font and colour.
    AttributedString attributedText() const;
    void setAttributedText(const AttributedString& text);
    bool hasAttributedText() const { return attributed_ != nullptr; }

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const std::optional<Color>& color);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int64_t numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int64_t lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    // The older form of the minimum scale: a smallest font size.
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(const std::optional<Color>& color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width) { preferredMaxLayoutWidth_ = width; }

    // The font actually drawn: the label's, or a smaller one when it shrinks the text to fit its width.
    Font fontForDrawing() const;

    Size sizeThatFits(Size size) const override;
    void drawRect(const Rect& rect) override;
    // Overridable as in the toolkit: where the text goes, and drawing it there.
    virtual Rect textRectForBounds(const Rect& bounds, int64_t numberOfLines) const;
    virtual void drawTextInRect(const Rect& rect);

protected:
    Label();

private:
    AttributedString styledText(const Font& font, const Color& color) const;
    Size measure(double width, int64_t lines, const Font& font) const;
    void changed();

    std::string text_;
    std::unique_ptr<AttributedString> attributed_;
    Font font_ = Font::systemFont(Font::kSystemFontSize);
    Color textColor_ = Color::blackColor();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Natural;
    int64_t numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    double minimumFontSize_ = 0;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
    double preferredMaxLayoutWidth_ = 0;
};

} // namespace platform::ui
