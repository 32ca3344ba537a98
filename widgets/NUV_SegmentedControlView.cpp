/*
 * Lays out segment buttons with their underlines and separators, and restyles them whenever the
 * selection moves. A tap and setSegmentControlSelectIndex both end in buttonAction, which stores
 * the index, runs the type, background and title passes, and then tells the delegate. The passes
 * work from stored collectors, fonts and nCurrSelectIndex, so a change of selection needs no
 * further arguments. Button positions, tags and buttonArray_ share one index, and underlines are
 * reached from a button's tag.
 */
#include "widgets/NUV_SegmentedControlView.h"

#include "foundation/UIImage+NUV_Category.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"
#include "widgets/UIImageView+NUV_Category.h"

using platform::Rect;
using platform::ui::ControlStateNormal;

namespace {
// Has to equal kButtonTagBase + kUnderlineTagOffset (1001 + 99000), since underlineOf adds the
// offset to the button's tag: button 2 has 1003, its underline 100003.
constexpr int64_t kUnderlineTagBase = 100001;
constexpr double kUnderlineHeight = 2;
// The underline's top while hidden, and above the bottom once shown (on the edge, or 3 points higher).
constexpr double kUnderlineRestingRise = 7;
constexpr double kUnderlineShownRise = 2;
constexpr double kUnderlineRaisedRise = 5;
} // namespace

void NUV_SegmentedControlView::initWithFrame(const Rect& frame, const std::vector<std::string>& items, int32_t type,
                                             double padWidth, const platform::Color& padColor,
                                             const std::weak_ptr<NUV_SegmentedControlViewDelegate>& delegate,
                                             double lastButtonWidth, double markLineHeightOrWidth) {
    View::initWithFrame(frame);
    if (items.empty()) return;
    itemArray_ = items;
    nuvSegmentDelegate = delegate;
    segmentType = type;
    fPWidthHeight_ = padWidth;

    const double W = frame.size.width, H = frame.size.height, p = padWidth;
    const auto n = double(items.size());
    double w = 0, h = 0;
    if (segmentType == 0) {
        // With W 320, four titles, a gap of 1 and a last width of 80, the others get (320 - 3 -
        // 80) / 3 = 79 each; without a last width all four get 79.25.
        const bool lastWidth = lastButtonWidth > 0;
        // One title with a last-button width: that button alone takes the given width.
        w = lastWidth ? (n > 1 ? (W - (n - 1) * p - lastButtonWidth) / (n - 1) : 0) : (W - (n - 1) * p) / n;
        double x = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const bool last = i + 1 == items.size();
            const double width = last && lastWidth ? lastButtonWidth : w;
            makeButton(int64_t(i), Rect(x, 0, width, H), markLineHeightOrWidth);
            // The underline reaches 5 points past the title on both sides: a 40-point title in an
            // 80-point button gives 50 points, starting 15 in. It stays hidden until the title
            // pass shows it.
            const double t = sizeWithText(items[i], buttonFont_).width;
            auto underline =
                View::create(Rect(x + (width - (t + 10)) / 2, H - kUnderlineRestingRise, t + 10, kUnderlineHeight));
            underline->setTag(kUnderlineTagBase + int64_t(i));
            underline->setHidden(true);
            addSubview(underline);
            // The shared width is enough here even with a wider last button, because nothing
            // follows that one.
            x += w + p;
        }
    } else {
        h = (H - (n - 1) * p) / n;
        double y = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            makeButton(int64_t(i), Rect(0, y, W, h), markLineHeightOrWidth);
            y += h + p;
        }
    }
    if (p > 0 && items.size() >= 2) {
        // Separator k fills the gap before button k. With w 79 and p 1, separator 1 starts at 79
        // and separator 2 at 159, and the buttons after them start at 80 and 160.
        for (size_t k = 1; k < items.size(); ++k) {
            const Rect f = segmentType == 0 ? Rect(double(k) * w + double(k - 1) * p, 0, p, H)
                                            : Rect(0, double(k) * h + double(k - 1) * p, W, p);
            auto separator = NUV_Category::nuv_createImageViewWithFrame(f, NUV_Category::nuv_imageWithColor(padColor));
            addSubview(separator);
            labelArray_.push_back(separator);
        }
    }
}

// Has to be called in index order, after itemArray_ is filled: the button's place in buttonArray_
// must match its tag, because buttonAction gets the index from the tag and buttonAt uses it as a
// position.
std::shared_ptr<NUV_SegmentButton> NUV_SegmentedControlView::makeButton(int64_t index, const Rect& frame,
                                                                        double markLine) {
    auto button = NUV_SegmentButton::create(frame);
    button->setTag(kButtonTagBase + index);
    button->setTitle(itemArray_[size_t(index)], ControlStateNormal);
    button->addTarget(sharedAs<NUV_SegmentedControlView>(), &NUV_SegmentedControlView::buttonAction,
                      platform::ui::ControlEventTouchUpInside);
    button->fMarkLineHeight_W = markLine;
    addSubview(button);
    buttonArray_.push_back(button);
    return button;
}

// Null in the column layout, which creates no underlines, so callers test the result.
std::shared_ptr<platform::ui::View> NUV_SegmentedControlView::underlineOf(const NUV_SegmentButton& button) {
    return viewWithTag(button.tag() + kUnderlineTagOffset);
}

NUV_SegmentButton* NUV_SegmentedControlView::buttonAt(int64_t index) const {
    if (index < 0 || index >= int64_t(buttonArray_.size())) return nullptr;
    return buttonArray_[size_t(index)].get();
}

// Moves the contents only, not the view's own frame. A last-button width given at init is not
// applied again: W 203, four buttons and a gap of 1 give 50 each, with button 2 at x 102.
// Underlines return to their resting height, and the next title pass lowers the shown one again.
void NUV_SegmentedControlView::reSetViewWithFrame(const Rect& frame) {
    if (buttonArray_.empty()) return;
    const double p = fPWidthHeight_;
    const auto n = double(buttonArray_.size());
    if (segmentType == 0) {
        const double w = (frame.size.width - (n - 1) * p) / n;
        for (size_t i = 0; i < buttonArray_.size(); ++i) {
            const double x = double(i) * (w + p);
            buttonArray_[i]->setFrame(Rect(x, 0, w, frame.size.height));
            if (auto underline = underlineOf(*buttonArray_[i])) {
                const double t = sizeWithText(itemArray_[i], buttonFont_).width;
                underline->setFrame(Rect(x + (w - (t + 10)) / 2, bounds().size.height - kUnderlineRestingRise, t + 10,
                                         kUnderlineHeight));
            }
        }
        for (size_t k = 1; k <= labelArray_.size(); ++k)
            labelArray_[k - 1]->setFrame(Rect(double(k) * w + double(k - 1) * p, 0, p, frame.size.height));
    } else {
        const double h = (frame.size.height - (n - 1) * p) / n;
        for (size_t i = 0; i < buttonArray_.size(); ++i)
            buttonArray_[i]->setFrame(Rect(0, double(i) * (h + p), frame.size.width, h));
        for (size_t k = 1; k <= labelArray_.size(); ++k)
            labelArray_[k - 1]->setFrame(Rect(0, double(k) * h + double(k - 1) * p, frame.size.width, p));
    }
}

// Only the selected button carries the mark type; the others go back to 0, the plain fill. The
// background pass reads what is set here.
void NUV_SegmentedControlView::setSegmentControlButtonType(int32_t type) {
    buttonType = type;
    for (size_t i = 0; i < buttonArray_.size(); ++i) {
        buttonArray_[i]->segmentButtonType = int64_t(i) == nCurrSelectIndex ? type : 0;
        buttonArray_[i]->setNeedsDisplay();
    }
}

void NUV_SegmentedControlView::setSegmentControlButtonBackColor(const std::shared_ptr<UQ_SkinCollector>& selected,
                                                                const std::shared_ptr<UQ_SkinCollector>& normal) {
    selBackColor = selected;
    norBackColor = normal;
    for (size_t i = 0; i < buttonArray_.size(); ++i) {
        auto& button = *buttonArray_[i];
        if (button.segmentButtonType != 0) {
            // A marked button keeps the plain background and shows the selection by its mark.
            UQ_Skin::setUq_backgroundColorCollector(button, normal);
            button.markColor = selected;
        } else {
            UQ_Skin::setUq_backgroundColorCollector(button, int64_t(i) == nCurrSelectIndex ? selected : normal);
        }
    }
}

// Hides each underline before the selected one is shown again, which clears the line under the
// button selected before.
void NUV_SegmentedControlView::setSegmentControlButtonFontColor(const std::shared_ptr<UQ_SkinCollector>& selected,
                                                                const std::shared_ptr<UQ_SkinCollector>& normal) {
    selFontColor = selected;
    norFontColor = normal;
    const double height = bounds().size.height;
    for (size_t i = 0; i < buttonArray_.size(); ++i) {
        auto& button = *buttonArray_[i];
        auto underline = underlineOf(button);
        if (underline) underline->setHidden(true);
        if (int64_t(i) == nCurrSelectIndex) {
            UQ_Skin::uq_setTitleColorCollector(button, selected, ControlStateNormal);
            // Without a selected font the button keeps the font it has.
            if (buttonSelectFont_) button.titleLabel()->setFont(*buttonSelectFont_);
            if (!underline) continue;
            if (isShowBottomLine) {
                underline->setHidden(false);
                UQ_Skin::setUq_backgroundColorCollector(*underline, selected);
                Rect f = underline->frame();
                // In a view 44 points high the line's top is at 42, ending on the bottom edge, or
                // at 39 when raised.
                f.origin.y = height - (segmentDirection == 0 ? kUnderlineShownRise : kUnderlineRaisedRise);
                underline->setFrame(f);
            }
            // The next button was added after this underline and would cover any part of it that
            // reaches across.
            bringSubviewToFront(underline.get());
        } else {
            UQ_Skin::uq_setTitleColorCollector(button, normal, ControlStateNormal);
            // No font set: a label's default, as a label given no font shows.
            button.titleLabel()->setFont(buttonFont_ ? *buttonFont_
                                                     : platform::Font::systemFont(platform::Font::kSystemFontSize));
        }
    }
}

// Reaches the selected button too; its own font, if set, comes back with the next title pass.
// Underline widths are not measured again here.
void NUV_SegmentedControlView::setSegmentControlButtonFont(const platform::Font& font) {
    buttonFont_ = font;
    for (auto& button : buttonArray_) button->titleLabel()->setFont(font);
}

void NUV_SegmentedControlView::setSegmentControlButtonSelectedFont(const platform::Font& font) {
    buttonSelectFont_ = font;
}

void NUV_SegmentedControlView::setSegmentControlSelectIndex(int64_t index) {
    if (index >= 0) {
        nCurrSelectIndex = index;
        // An index past the last button is stored, but nothing is restyled or reported.
        if (auto* button = buttonAt(index)) buttonAction(*button);
        return;
    }
    // The index is kept, so a later look pass shows this segment as selected again. A negative
    // stored index falls back to the first button.
    auto* button = buttonAt(nCurrSelectIndex < 0 ? 0 : nCurrSelectIndex);
    if (!button) return;
    button->segmentButtonType = 0;
    UQ_Skin::uq_setTitleColorCollector(*button, norFontColor, ControlStateNormal);
    UQ_Skin::setUq_backgroundColorCollector(*button, norBackColor);
    button->setNeedsDisplay();
}

void NUV_SegmentedControlView::setSegmentControlLastButtonPoint(int32_t pointType) {
    if (buttonArray_.empty()) return;
    buttonArray_.back()->segButtPointType = pointType;
    buttonArray_.back()->setNeedsDisplay();
}

int32_t NUV_SegmentedControlView::getLastButtonSegButPointType() const {
    return buttonArray_.empty() ? 0 : buttonArray_.back()->segButtPointType;
}

void NUV_SegmentedControlView::reSetViewTitle(const std::vector<std::string>& titles) {
    for (size_t i = 0; i < buttonArray_.size() && i < titles.size(); ++i)
        buttonArray_[i]->setTitle(titles[i], ControlStateNormal);
}

void NUV_SegmentedControlView::setSegmentControlButtonNameWithIndex(int64_t index, const std::string& name) {
    if (auto* button = buttonAt(index)) button->setTitle(name, ControlStateNormal);
}

std::optional<std::string> NUV_SegmentedControlView::getSegmentControlButtonNameWithIndex(int64_t index) const {
    auto* button = buttonAt(index);
    return button ? button->titleForState(ControlStateNormal) : std::nullopt;
}

Rect NUV_SegmentedControlView::getSegmentControlButtonRectWithIndex(int64_t index) const {
    auto* button = buttonAt(index);
    return button ? button->frame() : Rect();
}

void NUV_SegmentedControlView::setSegmentControlViewLine(const platform::Color& color) {
    const Rect b = bounds();
    auto line = View::create(Rect(0, b.size.height - 1, b.size.width, 1));
    line->setBackgroundColor(color);
    addSubview(line);
}

// Passing 0 clears the length a button kept from an earlier draw, so its next underline bar takes
// the full width again.
void NUV_SegmentedControlView::setFButtonLine_W(double width) {
    fButtonLine_W_ = width;
    for (auto& button : buttonArray_) {
        button->fButtonLine_W = width;
        button->setFrame(button->frame());
    }
}

// The background pass also writes markColor on a marked button, with the selected collector, so
// whichever runs later decides the colour.
void NUV_SegmentedControlView::setFButtonLine_Color(const std::shared_ptr<UQ_SkinCollector>& color) {
    fButtonLine_Color_ = color;
    for (auto& button : buttonArray_) {
        button->markColor = color;
        button->setNeedsDisplay();
    }
}

void NUV_SegmentedControlView::setSepLineLabBackgroundColor(const std::shared_ptr<UQ_SkinCollector>& color) {
    sepLineColor = color;
    for (auto& separator : labelArray_) UQ_Skin::setUq_backgroundColorCollector(*separator, color);
}

// cycleX is the dot's centre in the button's coordinates. Hiding only clears the type and ignores
// the colour and position passed in.
void NUV_SegmentedControlView::showCycleDot(bool show, int64_t index, const platform::Color& color, double cycleX) {
    auto* button = buttonAt(index);
    if (!button) return;
    if (show) {
        button->leftType = 1;
        button->leftMarkColor = color;
        button->leftMark_X = cycleX;
    } else {
        button->leftType = 0;
    }
    button->setNeedsDisplay();
}

// With lastClickedIndex 1, a strip showing segment 3 goes back to 1. An index without a button is
// still stored, but the look is left as it was.
void NUV_SegmentedControlView::selectLastIndexWithOutAction() {
    nCurrSelectIndex = lastClickedIndex;
    if (buttonAt(nCurrSelectIndex)) resetButtonSelectedClocr();
}

// The type pass must come first, because the background pass tells marked buttons by
// segmentButtonType. Moving from 0 to 2 with type 1, button 0 drops to 0 and button 2 gets 1; in
// the other order button 0 would still be treated as marked and button 2 as plain.
void NUV_SegmentedControlView::resetButtonSelectedClocr() {
    setSegmentControlButtonType(buttonType);
    setSegmentControlButtonBackColor(selBackColor, norBackColor);
    setSegmentControlButtonFontColor(selFontColor, norFontColor);
}

platform::Size NUV_SegmentedControlView::sizeWithText(const std::string& text,
                                                      const std::optional<platform::Font>& font) {
    // No font: text without attributes, which measures in the platform's default font.
    const platform::Font f = font ? *font : platform::AttributedString::defaultFont();
    const auto& measurer = platform::TextMeasurer::current();
    const platform::Size size = measurer.boundingSize(text, f, {3.4028234663852886e38, 10});
    // Only the width is read: a font taller than the 10-point limit still gives the title's one-line width.
    if (size.width == 0 && !text.empty())
        return measurer.boundingSize(text, f, {3.4028234663852886e38, platform::TextLayoutOptions::kUnlimited});
    // Empty text ends here with whatever was measured first, since a second measurement is made
    // only for real text.
    return size;
}

// The index is set before the passes that read it, and the delegate is told last, when the new
// look is in place. Tapping the selected button again reports it again.
void NUV_SegmentedControlView::buttonAction(platform::ui::Button& sender) {
    nCurrSelectIndex = sender.tag() - kButtonTagBase;
    resetButtonSelectedClocr();
    reportSelection();
}

// The lock keeps the delegate alive during the call. If it is gone or does not take click indexes,
// the selection still stands and nobody is told.
void NUV_SegmentedControlView::reportSelection() {
    auto delegate = nuvSegmentDelegate.lock();
    if (delegate && delegate->respondsToClickIndex()) delegate->segmentedControl(*this, nCurrSelectIndex);
}
