#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>

// A label that draws its text justified on both edges with a settable line spacing, showing only the lines that fit
// its bounds. It draws `string` in its own font and colour; the label's own text, font and colour are not drawn.
class NUV_LabelAlignmentHor : public platform::ui::Label {
    APP_OBJECT(NUV_LabelAlignmentHor, platform::ui::Label)

public:
    void initWithFrame(const platform::Rect& frame) override;

    // New text in place of the old, redrawn with the line spacing.
    void setText(const std::string& text, double lineSpacing);

    // Stored only: they take effect at the next drawing. Without a font the bold system font of size 12 is used.
    const std::optional<platform::Font>& font() const { return font_; }
    void setFont(const std::optional<platform::Font>& font) { font_ = font; }
    const std::optional<platform::Color>& textColor() const { return textColor_; }
    void setTextColor(const std::optional<platform::Color>& color) { textColor_ = color; }

    // Applies the justified paragraph style, the font and the colour to the whole of `string` (at each drawing).
    void formatString();
    void drawRect(const platform::Rect& rect) override;

    // Nothing is drawn without it.
    std::optional<platform::AttributedString> string;
    double fLineSpacing = 0;

private:
    std::optional<platform::Font> font_;
    std::optional<platform::Color> textColor_;
};
