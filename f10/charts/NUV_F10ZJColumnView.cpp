/*
 * Draws a column chart of signed amounts around a zero line. Bars and value labels are subviews
 * that a draw pass rebuilds and animates, while drawRect paints the title, zero line, names and
 * legend. Both take their layout from the same amounts, bounds and line heights, which keeps names
 * under their bars. A setter marks the view, the next layout runs the pass, and the pass starts a
 * timer that counts the labels up from 0.
 */
#include "f10/charts/NUV_F10ZJColumnView.h"

#include "f10/charts/ColumnShapeView.h"
#include "f10/charts/F10ColumnGeometry.h"
#include "f10/charts/NUV_F10ZJColumnViewModel.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "widgets/UILabel+NUV_Category.h"

namespace {

// Digits stand in for any one-line text, so the height does not depend on what is shown and is
// there even for an empty title.
double lineHeight(const platform::Font& font) { return NUV_Manage::nuv_stringSize(std::string("000"), font).height; }

void drawCentred(platform::GraphicsContext& context, const std::string& text, const platform::Rect& rect,
                 const platform::Font& font, const platform::Color& color) {
    platform::ParagraphStyle paragraph;
    // The alignment travels in the paragraph style; the draw call takes just the text and its box.
    paragraph.alignment = platform::TextAlignment::Center;
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    attributes.paragraphStyle = paragraph;
    context.drawText(platform::AttributedString(text, attributes), rect);
}

} // namespace

void NUV_F10ZJColumnView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    setOpaque(false);
}

void NUV_F10ZJColumnView::setDataArray(const std::optional<Items>& items) {
    dataArray_ = items;
    redraw();
}

void NUV_F10ZJColumnView::setStrMainTitle(const std::optional<std::string>& title) {
    strMainTitle_ = title;
    // Even a new title or colour goes through a full draw pass, so the bars grow and the values
    // count up again.
    redraw();
}

void NUV_F10ZJColumnView::setStrPositiveTitle(const std::optional<std::string>& title) {
    strPositiveTitle_ = title;
    redraw();
}

void NUV_F10ZJColumnView::setStrNegativeTitle(const std::optional<std::string>& title) {
    strNegativeTitle_ = title;
    redraw();
}

void NUV_F10ZJColumnView::setPositiveColor(const platform::Color& color) {
    positiveColor_ = color;
    redraw();
}

void NUV_F10ZJColumnView::setNegativeColor(const platform::Color& color) {
    negativeColor_ = color;
    redraw();
}

void NUV_F10ZJColumnView::setSubColor(const platform::Color& color) {
    subColor_ = color;
    redraw();
}

void NUV_F10ZJColumnView::setMainTitleFont(const platform::Font& font) {
    mainTitleFont_ = font;
    // The title's line height is part of the layout, so a new font also changes the scale and
    // moves the zero line.
    redraw();
}

void NUV_F10ZJColumnView::setSubTitleFont(const platform::Font& font) {
    subTitleFont_ = font;
    redraw();
}

// The columns and value labels are subviews rebuilt by each draw pass, in the layout pass that follows a change;
// the texts, the zero line and the legend are drawn with the view.
void NUV_F10ZJColumnView::redraw() {
    // Setters called together before the next layout cost a single pass.
    needsDrawPass_ = true;
    setNeedsLayout();
    setNeedsDisplay();
}

void NUV_F10ZJColumnView::layoutSubviews() {
    if (!needsDrawPass_) return;
    // Cleared first, so that a layout brought on by the subviews added in the pass does not start
    // another one.
    needsDrawPass_ = false;
    drawPass();
}

std::vector<double> NUV_F10ZJColumnView::values() const {
    std::vector<double> out;
    // A null item still gives a 0, which keeps amounts and items at the same index. No list gives
    // no amounts, and so no columns.
    if (dataArray_)
        for (const auto& item : *dataArray_) out.push_back(item ? item->fValue : 0);
    return out;
}

F10ColumnGeometry::LineHeights NUV_F10ZJColumnView::lineHeights() const {
    F10ColumnGeometry::LineHeights lines;
    lines.mainTitle = lineHeight(mainTitleFont_);
    lines.sub = lineHeight(subTitleFont_);
    // The first item's fonts speak for all the columns. The test guards front(), which must not be
    // called on an empty list; name and value then stay 0.
    if (dataArray_ && !dataArray_->empty()) {
        lines.name = lineHeight(dataArray_->front()->nameFont);
        lines.value = lineHeight(dataArray_->front()->valueFont);
    }
    return lines;
}

void NUV_F10ZJColumnView::drawPass() {
    const auto layout = F10ColumnGeometry::layout(values(), bounds().size, lineHeights());
    fWidthInterval_ = layout.widthInterval;
    fHeightInterval_ = layout.heightInterval;
    // Copied, because removing a view changes the list being walked.
    const auto shown = subviews();
    for (const auto& view : shown) view->removeFromSuperview();
    // Goes together with the views just removed; a timer still running from an earlier pass would
    // otherwise write to labels no longer on screen.
    valueArray_.clear();
    // An earlier timer may run on here: with valueArray_ empty its ticks write nothing, and it
    // stops itself once the count is over.
    if (!dataArray_ || dataArray_->empty()) return;

    for (size_t i = 0; i < layout.columns.size(); ++i) {
        const auto& column = layout.columns[i];
        const auto& item = (*dataArray_)[i];
        // An amount of 0 counts as positive, and its bar has no length.
        const auto color = column.positive ? positiveColor_ : negativeColor_;
        platform::Path path;
        path.moveTo(column.from);
        path.lineTo(column.to);
        auto bar = ColumnShapeView::create(bounds());
        bar->setTag(1);
        // The bar is one thick line whose stroke width is the column width. The path starts at the
        // zero line, so animating the stroke's end makes the bar grow away from it, up or down.
        bar->setStroke(path, color, column.width);
        addSubview(bar);
        bar->animateStrokeEnd(kGrowDuration);

        // Measured from the final text rather than the "0" it starts with. The height is needed
        // before the frame, since the label of a negative amount hangs upwards from the zero line.
        const double labelHeight =
            NUV_Manage::nuv_stringSize(F10ColumnGeometry::countedText(item->fValue, 1), item->valueFont).height;
        auto label = NUV_Category::nuv_createLable(column.valueFrame(labelHeight), "0", platform::TextAlignment::Center,
                                                   item->valueFont, platform::Color::whiteColor(), std::nullopt);
        // Replaces the white given at creation with the colour of the bar.
        label->setTextColor(color);
        // Same order as dataArray_, which updateValueString relies on to match labels with
        // amounts.
        valueArray_.push_back(label);
        addSubview(label);
    }

    // One count-up at a time: a redraw starts it again from 0.
    if (valueTimer_) valueTimer_->invalidate();
    updateFlag_ = 0;
    auto self = sharedAs<NUV_F10ZJColumnView>();
    // The timer's callback holds the view, and the view holds the timer, so the view lives at
    // least until the count is over; updateValueString breaks the ring by stopping and dropping
    // the timer.
    valueTimer_ = platform::RunLoop::main().scheduleTimer(kCountInterval, true,
                                                          [self](platform::Timer&) { self->updateValueString(); });
}

void NUV_F10ZJColumnView::updateValueString() {
    // Checked before the step, so the tick that brings the fraction to 1 still writes its texts
    // and the one after it just stops the timer.
    if (updateFlag_ >= 1) {
        if (valueTimer_) valueTimer_->invalidate();
        valueTimer_.reset();
        return;
    }
    updateFlag_ += kCountStep;
    // Bounded by both lists: setDataArray may already have put in a shorter or missing list, while
    // the labels stay the old ones until the next draw pass.
    for (size_t i = 0; i < valueArray_.size() && dataArray_ && i < dataArray_->size(); ++i)
        valueArray_[i]->setText(F10ColumnGeometry::countedText((*dataArray_)[i]->fValue, updateFlag_));
}

void NUV_F10ZJColumnView::drawRect(const platform::Rect&) {
    auto* context = platform::GraphicsContext::current();
    if (!context || !dataArray_ || dataArray_->empty()) return;
    const double width = bounds().size.width, height = bounds().size.height;
    const auto lines = lineHeights();
    // Worked out afresh instead of kept from drawPass, so painting does not depend on which of the
    // two runs first.
    const auto layout = F10ColumnGeometry::layout(values(), bounds().size, lines);
    const double wI = layout.widthInterval;
    if (strMainTitle_) drawCentred(*context, *strMainTitle_, {0, 0, width, lines.mainTitle}, mainTitleFont_, subColor_);

    // Without a colour there is no zero line. It runs from wI to width - wI, one interval past the
    // outer columns at either end.
    if (middLineColor) {
        context->saveGState();
        context->setStrokeColor(*middLineColor);
        context->setLineWidth(1.5);
        context->setLineCap(platform::LineCap::Round);
        context->beginPath();
        context->moveTo({wI, layout.zeroY});
        context->lineTo({width - wI, layout.zeroY});
        context->strokePath();
        context->restoreGState();
    }

    for (size_t i = 0; i < layout.columns.size(); ++i) {
        const auto& item = (*dataArray_)[i];
        drawCentred(*context, item->name.value_or(""), layout.columns[i].nameFrame, item->nameFont, subColor_);
    }

    // The legend along the bottom: a dot and a title per sign, the unit at the right.
    const double dot = lines.sub / 3;
    // Takes the dot's centre as x and returns the title's right edge, from which the next entry is
    // placed. With x 50, radius 5 and a title 40 wide it returns 100.
    auto legend = [&](double x, const platform::Color& color, const std::string& title) {
        context->setFillColor(color);
        context->fillEllipse({x - dot, height - lines.sub / 2 - dot, 2 * dot, 2 * dot});
        const auto size = NUV_Manage::nuv_stringSize(title, subTitleFont_);
        drawCentred(*context, title, {x + dot + 5, height - lines.sub, size.width, size.height}, subTitleFont_,
                    subColor_);
        return x + dot + 5 + size.width;
    };
    // The first dot is centred on the left edge of the first column.
    double x = 2 * wI;
    if (strPositiveTitle_) x = legend(x, positiveColor_, *strPositiveTitle_);
    // Follows the positive entry by one interval. Without that entry x is still 2 wI, so this one
    // starts at 3 wI.
    if (strNegativeTitle_) legend(x + wI, negativeColor_, *strNegativeTitle_);
    if (strUnit) {
        const auto size = NUV_Manage::nuv_stringSize(strUnit, subTitleFont_);
        // Ends at width - 2 wI, in line with the right edge of the last column.
        drawCentred(*context, *strUnit, {width - 2 * wI - size.width, height - lines.sub, size.width, size.height},
                    subTitleFont_, subColor_);
    }
}
