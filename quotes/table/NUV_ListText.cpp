/*
 * Packs the common attributes of one table cell into a new model in one call; the box colour,
 * second line and market tag keep their defaults until the caller sets them.
 */
#include "quotes/table/NUV_ListText.h"

#include "skin/UQ_SkinCollector.h"

std::shared_ptr<NUV_ListText> NUV_ListText::listTextWithFont(const std::optional<platform::Font>& font,
                                                             const std::shared_ptr<UQ_SkinCollector>& color,
                                                             const std::optional<std::string>& text,
                                                             platform::TextAlignment textAlignment, double width) {
    auto model = create();
    // Left empty, the font makes the row cells fall back to the 17-point system font.
    if (font) model->listFont = font;
    if (color) model->listColor = color;
    model->listText = text;
    model->listTextAlignment = textAlignment;
    model->flistWidth = width;
    return model;
}
