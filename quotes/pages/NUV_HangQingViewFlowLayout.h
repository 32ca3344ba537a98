#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <optional>

// The market grids' flow layout: 1.5 points between rows and items, and behind every row of cells a full-width
// strip of the decoration kind "section_background" in sectionBackgroundColor (none set, so the strips stay clear).
class NUV_HangQingViewFlowLayout : public platform::ui::CollectionViewFlowLayout {
    APP_OBJECT(NUV_HangQingViewFlowLayout, platform::ui::CollectionViewFlowLayout)

public:
    static constexpr const char* kSectionBackgroundKind = "section_background";

    std::optional<platform::Color> sectionBackgroundColor() const { return sectionBackgroundColor_; }
    void setSectionBackgroundColor(const std::optional<platform::Color>& color) { sectionBackgroundColor_ = color; }

    Attributes makeLayoutAttributes() const override;
    void prepareLayout() override;
    // The flow layout's elements, then a strip for each cell that begins a row.
    std::vector<Attributes> layoutAttributesForElementsInRect(const platform::Rect& rect) override;

protected:
    NUV_HangQingViewFlowLayout() = default;

private:
    std::optional<platform::Color> sectionBackgroundColor_;
};
