/*
 * Lays out one reusable row of the table's scrolling half, walking cellArray from left to right
 * with a running x. Each column's label first gets a plain frame and its text, then a narrower,
 * shifted frame if it has a box or is the second column. Labels left over from a longer row are
 * removed at the end. Positions come from fCellHeight and the models' widths and not from the
 * cell's own size, so both must be set before reloadCellData.
 */
#include "quotes/table/NUV_rightListTableCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/QuoteCellParts.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBoxRadius = 4;

} // namespace

void NUV_rightListTableCell::reloadCellData() {
    UQ_Skin::setUq_backgroundColorCollector(*this, cellBackColor);
    const double s = design_scale::widthFactor();
    const double h = design_scale::scaled(30);
    // Centres the label vertically: a height of 30 in a 52-point row gives y 11.
    const double y = (fCellHeight - h) / 2;
    double x = 0;
    for (size_t i = 0; i < cellArray.size(); ++i) {
        const std::shared_ptr<NUV_ListText>& model = cellArray[i];
        const double columnWidth = model ? model->flistWidth : 0;
        // Together with the step at the end of the loop this sets the column positions. Four
        // columns of 90 get widths 82, 82, 99 and 82 and start at 0, 84, 168 and 275; from the
        // fourth on, the step equals the column's width.
        const double w = i == 2 ? columnWidth + 9 : columnWidth - 8;
        // Grows the vector first so that the slot passed to the helper exists.
        if (columnLabels_.size() <= i) columnLabels_.resize(i + 1);
        auto label = quote_cell_parts::label(*this, columnLabels_[i], kLabelTagBase + int64_t(i));
        label->setFrame({x, y, w, h});
        label->setText(NUV_PublicMethod::checkStringToTwoHorizontalLine(model ? model->listText : std::nullopt));
        label->setTextAlignment(model ? model->listTextAlignment : platform::TextAlignment::Left);
        UQ_Skin::setUq_textColorCollector(*label, model ? model->listColor : nullptr);
        label->setFont(model && model->listFont ? *model->listFont : platform::Font::systemFont(17));

        // The box is narrower than the column and sits under the text: shifted right for centred and
        // right-aligned text, by a part of the row height.
        const double u = fCellHeight * 12 / 52;
        // For a 52-point row u is 12, so the shift is 20 for centred text, 24 for right-aligned
        // and 0 for left-aligned.
        const platform::TextAlignment alignment = label->textAlignment();
        const double shift = alignment == platform::TextAlignment::Center  ? u + 8
                             : alignment == platform::TextAlignment::Right ? 2 * u
                                                                           : 0;
        const double t = design_scale::widthRatio() < 1 ? 15 : design_scale::scaled(15.38);
        // Example: w 82, u 12 and t 15 give a box 73 wide.
        const double boxWidth = w - 2 * u + t;
        if (model && model->listBackColor) {
            UQ_Skin::setUq_backgroundColorCollector(*label, model->listBackColor);
            label->layer()->setCornerRadius(kBoxRadius);
            label->setClipsToBounds(true);
            // Replaces the plain frame. At a width factor of 1 the truncated offset is 13, so a
            // right-aligned box starts at x + 11 and a centred one at x + 7.
            label->setFrame({x + shift - std::trunc(s * 13.54), y, boxWidth, h});
        } else {
            // A reused cell shows nothing of the box of its previous row.
            UQ_Skin::setUq_backgroundColorCollector(*label, nullptr);
            label->setBackgroundColor(platform::Color::clearColor());
            label->layer()->setCornerRadius(0);
            label->setClipsToBounds(false);
        }
        // The second column uses the narrow frame with or without a box. Its offset truncates to 8
        // at a width factor of 1, which puts it 5 points further right than the boxed frame it
        // overrides.
        if (i == 1) label->setFrame({x + shift - std::trunc(s * 8.54), y, boxWidth, h});
        // Advances by w and not by the box width, so a box never moves the columns after it.
        x += i < 2 ? w + 2 : w + 8;
    }
    // Columns of a longer earlier row would otherwise stay on screen.
    for (size_t i = cellArray.size(); i < columnLabels_.size(); ++i) columnLabels_[i]->removeFromSuperview();
    // Dropping the pointers along with the views makes a later, longer row create new labels and
    // not fill detached ones.
    columnLabels_.resize(std::min(columnLabels_.size(), cellArray.size()));

    quote_cell_parts::showBottomLine(*this, bottomLine_, kBottomLineTag, fCellHeight, noShowBottonLine);
}

void NUV_rightListTableCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The table sizes the cell after it was filled; the line follows the final width and height.
    quote_cell_parts::followBottomLine(*this, bottomLine_);
}

// The row reported is the indexPath last set by the owner, so it must be refreshed on reuse.
void NUV_rightListTableCell::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    TableViewCell::touchesBegan(touches, event);
    if (auto delegate = rightListTableCellDelegate.lock()) delegate->rightListTableCellTouch(indexPath);
}
