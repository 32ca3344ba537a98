#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Label;
}

// A row of the action sheet: a white band with a centred title; the first row rounds its top corners.
class NUV_ActionSheetCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_ActionSheetCell, platform::ui::TableViewCell)

public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;
    void setHighlighted(bool highlighted, bool animated) override;
    void setSelected(bool selected, bool animated) override;
    // Masks the view's layer to its bounds with the two top corners rounded (radius 18).
    static void setViewLayerMask(platform::ui::View& view);

    std::shared_ptr<platform::ui::Label> label;
    bool bTopCornerRadius = false;

private:
    void setupView();
    // The title shows the row's highlight as the toolkit's own labels do.
    void updateLabelHighlight();
};
