/*
 * Shows a panel with one value in its left third and a settable number of value-and-caption cells
 * beside it, and reports taps to the delegate. buildContent creates the labels, cells and tap
 * recognisers and runs again when the cell count is set; makeStyleAndValue sizes and fills what
 * exists. The text, font and text colour setters store their value and call makeStyleAndValue,
 * which also runs on layout, so they can come in any order and before the panel has a size.
 */
#include "quotes/NUV_ZPDHeadView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "quotes/NUV_ZPDHeadViewDelegate.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::ui::Label;
using platform::ui::View;

namespace {

// The content panel ends this far above the view's bottom edge, which leaves a strip of
// bottomView_ visible.
constexpr double kBottomGap = 10;
constexpr double kCornerRadius = 5;
// The captions of the three counts, in the order the lists give them.
const char* const kCaptions[] = {"上涨", "平盘", "下跌"};

// The clear background lets the content panel's skin colour show through.
std::shared_ptr<Label> plainLabel() {
    auto label = Label::create();
    label->setBackgroundColor(platform::Color::clearColor());
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

} // namespace

void NUV_ZPDHeadView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    // The three views exist from here on, and the background setters dereference them unchecked.
    // contentView_ is added last so that it lies over the two halves.
    topView_ = View::create();
    bottomView_ = View::create();
    contentView_ = View::create();
    addSubview(topView_);
    addSubview(bottomView_);
    addSubview(contentView_);
    buildContent();
}

void NUV_ZPDHeadView::buildContent() {
    // Loops over a copy, because removing a view changes the subview list being walked. The old
    // recognisers go with their views.
    for (const auto& view : std::vector<std::shared_ptr<View>>(contentView_->subviews())) view->removeFromSuperview();
    rightCells_.clear();
    // The tap actions are held by views that this view owns; a strong pointer in them would form a
    // cycle and keep the panel alive.
    std::weak_ptr<NUV_ZPDHeadView> weak = sharedAs<NUV_ZPDHeadView>();

    leftLabel_ = plainLabel();
    // Labels ignore touches by default, so the tap would not arrive without this.
    leftLabel_->setUserInteractionEnabled(true);
    auto leftTap = platform::ui::TapGestureRecognizer::create();
    leftTap->addAction([weak](platform::ui::GestureRecognizer&) {
        auto self = weak.lock();
        if (!self) return;
        // The delegate is held weakly and looked up at the moment of the tap, then asked whether
        // it handles this one.
        if (auto d = self->delegate.lock(); d && d->respondsToLeftViewDidSelected())
            d->NUV_ZPDHeadViewLeftViewDidSelected();
    });
    leftLabel_->addGestureRecognizer(leftTap);
    contentView_->addSubview(leftLabel_);

    // The count is a double and its fraction is dropped, so 2.7 makes two cells; rightCell and
    // makeStyleAndValue cut it the same way.
    for (int64_t i = 0; i < int64_t(numOfRightView_); ++i) {
        auto cell = View::create();
        cell->setTag(kRightCellTagBase + i);
        cell->setBackgroundColor(platform::Color::clearColor());
        auto value = plainLabel();
        // Value and caption tags repeat from cell to cell, so a lookup by them has to start from
        // one cell; the cell's own tag carries its index.
        value->setTag(kValueLabelTag);
        cell->addSubview(value);
        auto caption = plainLabel();
        caption->setTag(kCaptionLabelTag);
        cell->addSubview(caption);
        rightCells_.push_back({cell, value, caption});
        auto tap = platform::ui::TapGestureRecognizer::create();
        // The index is captured by value, so the third cell reports 2 however far the loop has
        // gone on.
        tap->addAction([weak, i](platform::ui::GestureRecognizer&) {
            auto self = weak.lock();
            if (!self) return;
            if (auto d = self->delegate.lock(); d && d->respondsToRightViewDidSelected())
                d->NUV_ZPDHeadViewRightViewDidSelected(i);
        });
        cell->addGestureRecognizer(tap);
        contentView_->addSubview(cell);
    }
    // The new views have no frames or texts until this call applies the stored ones.
    makeStyleAndValue();
}

// Gives null for an index outside the cells, negative ones included.
std::shared_ptr<View> NUV_ZPDHeadView::rightCell(int64_t index) const {
    if (index < 0 || index >= int64_t(numOfRightView_) || size_t(index) >= rightCells_.size()) return nullptr;
    return rightCells_[size_t(index)].cell;
}

void NUV_ZPDHeadView::setNumOfRightView(double count) {
    // A negative count becomes 0, and so does NaN, because the comparison with it is false and max
    // then returns its first argument. The later conversion to an integer relies on that.
    numOfRightView_ = std::max(0.0, count);
    buildContent();
}

void NUV_ZPDHeadView::setLeftValue(const std::optional<std::string>& value) {
    leftValue_ = value;
    makeStyleAndValue();
}

// Clearing the font leaves the label with the one it has, since makeStyleAndValue applies a font
// only when one is set.
void NUV_ZPDHeadView::setLabel_leftValue_Font(const std::optional<platform::Font>& font) {
    leftFont_ = font;
    makeStyleAndValue();
}

void NUV_ZPDHeadView::setLabel_leftValue_Color(const std::shared_ptr<UQ_SkinCollector>& color) {
    leftColor_ = color;
    makeStyleAndValue();
}

void NUV_ZPDHeadView::setLineColor(const std::shared_ptr<UQ_SkinCollector>& color) {
    lineColor_ = color;
    makeStyleAndValue();
}

// Cells beyond the end of the list show an empty value and get no caption from this call.
void NUV_ZPDHeadView::setRightViewTextArray(const std::vector<std::string>& texts) {
    rightViewTextArray_ = texts;
    makeStyleAndValue();
}

void NUV_ZPDHeadView::setRightViewTextFontArray(const std::vector<std::optional<platform::Font>>& fonts) {
    rightViewTextFontArray_ = fonts;
    makeStyleAndValue();
}

void NUV_ZPDHeadView::setRightViewTextColorArray(const std::vector<std::shared_ptr<UQ_SkinCollector>>& colors) {
    rightViewTextColorArray_ = colors;
    makeStyleAndValue();
}

void NUV_ZPDHeadView::setRightViewImageNameArray(const std::vector<std::string>& names) {
    rightViewImageNameArray_ = names;
    makeStyleAndValue();
}

// Applied directly to the view and not stored here. It outlasts a change of the cell count,
// because buildContent replaces only what lies inside contentView_.
void NUV_ZPDHeadView::setView_Background_topView_Color(const std::shared_ptr<UQ_SkinCollector>& color) {
    UQ_Skin::setUq_backgroundColorCollector(*topView_, color);
}

void NUV_ZPDHeadView::setView_Background_BottomView_Color(const std::shared_ptr<UQ_SkinCollector>& color) {
    UQ_Skin::setUq_backgroundColorCollector(*bottomView_, color);
}

void NUV_ZPDHeadView::setView_ContentView_Color(const std::shared_ptr<UQ_SkinCollector>& color) {
    UQ_Skin::setUq_backgroundColorCollector(*contentView_, color);
}

// The frames below are computed from bounds, so a new size needs them worked out again.
void NUV_ZPDHeadView::layoutSubviews() {
    View::layoutSubviews();
    makeStyleAndValue();
}

void NUV_ZPDHeadView::makeStyleAndValue() {
    // Covers a layout pass that comes before initWithFrame has made the views.
    if (!contentView_) return;
    const double w = bounds().size.width, h = bounds().size.height;
    const double s = design_scale::widthFactor();
    // At a height of 100 the halves take 50 each and the content panel 90. The two halves are what
    // shows behind its rounded corners.
    topView_->setFrame({0, 0, w, h / 2});
    bottomView_->setFrame({0, h / 2, w, h / 2});
    contentView_->setFrame({0, 0, w, std::max(0.0, h - kBottomGap)});
    contentView_->layer()->setCornerRadius(kCornerRadius);
    contentView_->setClipsToBounds(true);

    const double cw = contentView_->bounds().size.width, ch = contentView_->bounds().size.height;
    // Ten points stay free above and below: a content height of 90 gives a label 70 high, and the
    // max keeps a panel without a size from getting a negative one.
    leftLabel_->setFrame({0, 10, cw / 3, std::max(0.0, ch - 20)});
    leftLabel_->setText(leftValue_.value_or(""));
    UQ_Skin::setUq_textColorCollector(*leftLabel_, leftColor_);
    if (leftFont_) leftLabel_->setFont(*leftFont_);

    const int64_t n = int64_t(numOfRightView_);
    // Also keeps the division by n below away from zero.
    if (n <= 0) return;
    const double leftWidth = leftLabel_->frame().size.width;
    // With a content width of 360 and three cells, the left label takes 120 and each cell (360 -
    // 120) / 3 = 80.
    const double cellWidth = (cw - leftWidth) / double(n);
    const double inset = std::trunc(7 * s);
    for (int64_t i = 0; i < n; ++i) {
        if (size_t(i) >= rightCells_.size()) continue;
        const auto& [cell, value, caption] = rightCells_[size_t(i)];
        cell->setFrame({leftWidth + double(i) * cellWidth, 0, cellWidth, ch});
        const size_t k = size_t(i);
        // The rows sit at fixed heights, the value from 24 to 44 and the caption from 54 to 69,
        // whatever the panel's height.
        value->setFrame({inset, 24, 2 * cellWidth / 3 - inset, 20});
        if (k < rightViewTextFontArray_.size() && rightViewTextFontArray_[k])
            value->setFont(*rightViewTextFontArray_[k]);
        // Written even without an entry, so a shorter list clears old values; fonts and colours
        // without an entry stay as they were.
        value->setText(k < rightViewTextArray_.size() ? rightViewTextArray_[k] : "");
        if (k < rightViewTextColorArray_.size()) UQ_Skin::setUq_textColorCollector(*value, rightViewTextColorArray_[k]);
        caption->setFrame({inset, 54, 2 * cellWidth / 3 - inset, 15});
        if (auto font = platform::Font::named("PingFangSC-Regular", std::trunc(12 * s))) caption->setFont(*font);
        // Both limits matter: a fourth cell has no caption to take, and a cell without a value
        // gets none.
        if (k < rightViewTextArray_.size() && k < std::size(kCaptions)) caption->setText(kCaptions[k]);
        // A skin colour rather than a fixed dark grey, which vanished on the night panel.
        if (k < rightViewTextColorArray_.size())
            UQ_Skin::setUq_textColorCollector(*caption,
                                              UQ_SkinCollector::colorCollector("HangQing_Color_ListTableHeaderTitle"));
    }
}
