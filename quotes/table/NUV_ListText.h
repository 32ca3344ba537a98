#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <memory>
#include <optional>
#include <string>

class UQ_SkinCollector;

// One cell of the quote table: one column of one row, or one column title. Only the titles' widths size the
// table; the box colour belongs to right-hand cells, the second line and the market tag to left-hand cells.
class NUV_ListText : public platform::Object {
    APP_OBJECT(NUV_ListText, platform::Object)

public:
    // The font and the colour only when given; the text, alignment and width always.
    static std::shared_ptr<NUV_ListText> listTextWithFont(const std::optional<platform::Font>& font,
                                                          const std::shared_ptr<UQ_SkinCollector>& color,
                                                          const std::optional<std::string>& text,
                                                          platform::TextAlignment textAlignment, double width);

    double flistWidth = 0;
    std::optional<std::string> listText;
    platform::TextAlignment listTextAlignment = platform::TextAlignment::Left;
    std::shared_ptr<UQ_SkinCollector> listColor;
    std::optional<platform::Font> listFont;
    // A rounded box behind the main text.
    std::shared_ptr<UQ_SkinCollector> listBackColor;
    // The second line.
    std::optional<std::string> detailText;
    platform::TextAlignment detailTextAlignment = platform::TextAlignment::Left;
    std::shared_ptr<UQ_SkinCollector> detailColor;
    std::optional<platform::Font> detailFont;
    // A market-tag code ("HGT", "SGT", "R") or, in the one-line layout, an image name.
    std::optional<std::string> markNameSting;

protected:
    NUV_ListText() = default;
};
