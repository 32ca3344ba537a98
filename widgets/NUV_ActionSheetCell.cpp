/*
 * A table cell with one label of its own, which turns to its highlighted look while the cell is
 * selected or highlighted. The owner sets bTopCornerRadius for the row whose top corners are to be
 * rounded; layout then masks the label, and a highlight or selection masks the whole cell.
 */
#include "widgets/NUV_ActionSheetCell.h"

#include "foundation/UIView+UQ_AddVisuals.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "widgets/UILabel+NUV_Category.h"

void NUV_ActionSheetCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                        const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setupView();
}

void NUV_ActionSheetCell::setupView() {
    label = NUV_Category::nuv_createLable(bounds(), "", platform::TextAlignment::Left, std::nullopt, std::nullopt,
                                          platform::Color::whiteColor());
    addSubview(label);
    setBackgroundColor(platform::Color::clearColor());
}

void NUV_ActionSheetCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (bTopCornerRadius) setViewLayerMask(*label);
}

void NUV_ActionSheetCell::setHighlighted(bool highlighted, bool animated) {
    // The base call comes first so that updateLabelHighlight reads the new state.
    TableViewCell::setHighlighted(highlighted, animated);
    updateLabelHighlight();
    if (highlighted && bTopCornerRadius) setViewLayerMask(*this);
}

void NUV_ActionSheetCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    updateLabelHighlight();
    if (selected && bTopCornerRadius) setViewLayerMask(*this);
}

void NUV_ActionSheetCell::updateLabelHighlight() {
    // Either state is enough, so a selected row keeps its look when the touch ends. The label is
    // null until setupView has run.
    if (label) label->setHighlighted(selected() || highlighted());
}

void NUV_ActionSheetCell::setViewLayerMask(platform::ui::View& view) {
    UQ_AddVisuals::uq_setRadius(view, 18, platform::RectCornerTopLeft | platform::RectCornerTopRight);
}
