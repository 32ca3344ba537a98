/*
 * Builds the title row from titleArray and turns taps into sort states. One title becomes a plain
 * label and two or more become buttons; a reload removes whatever the other form left behind. A
 * tap runs through buttonAction to setSortButtonMark, which updates the marks, and then the
 * delegate receives the column and its new state; setSortTableIndex takes the same path from code.
 * Buttons are matched to columns by tag, kTitleTagBase plus the index. Frames are computed from
 * the current bounds, so the view needs its size before reloadListTitleData.
 */
#include "quotes/table/NUV_listTableTitleView.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_sortBotton.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr double kLineHeight = 0.5;

} // namespace

void NUV_listTableTitleView::reloadListTitleData() {
    UQ_Skin::setUq_backgroundColorCollector(*this, titleBackColor);
    // A single null title takes the other branch, as an empty array does, and leaves just the
    // separator lines.
    if (titleArray.size() == 1 && titleArray.front()) {
        removeButtonsFrom(0);
        reloadSingleTitle(*titleArray.front());
    } else {
        if (singleTitle_) singleTitle_->removeFromSuperview();
        singleTitle_.reset();
        if (titleArray.size() >= 2) reloadButtons();
        // Trimming follows the refill: with five buttons and three titles, buttons 0 to 2 are
        // reused and 3 and 4 removed.
        removeButtonsFrom(titleArray.size() >= 2 ? titleArray.size() : 0);
    }
    placeSeparatorLines();
}

void NUV_listTableTitleView::reloadSingleTitle(const NUV_ListText& title) {
    if (!singleTitle_) {
        singleTitle_ = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                                     std::nullopt, platform::Color::clearColor());
        singleTitle_->setTag(kTitleTagBase);
        addSubview(singleTitle_);
    }
    const auto& label = singleTitle_;
    label->setFrame({15, 0, title.flistWidth, bounds().size.height});
    label->setText(title.listText.value_or(""));
    label->setTextAlignment(title.listTextAlignment);
    UQ_Skin::setUq_textColorCollector(*label, title.listColor);
    // Without a font the label keeps the one it already has.
    if (title.listFont) label->setFont(*title.listFont);
}

// Existing buttons are refilled in place and keep their sort state across a reload. Whether a
// column is sortable is decided when its button is created, so noClickIndexArr must be filled
// before that.
void NUV_listTableTitleView::reloadButtons() {
    const double height = bounds().size.height;
    const double rowWidth = bounds().size.width;
    auto self = sharedAs<NUV_listTableTitleView>();
    double x = 0;
    for (size_t i = 0; i < titleArray.size(); ++i) {
        const int64_t column = int64_t(i);
        if (buttons_.size() <= i) {
            auto button = NUV_sortBotton::create();
            button->setTag(kTitleTagBase + column);
            button->setBackgroundColor(platform::Color::clearColor());
            const bool sortable =
                std::find(noClickIndexArr.begin(), noClickIndexArr.end(), column) == noClickIndexArr.end();
            // A non-sortable button gets no tap target, so taps on it never reach buttonAction.
            button->setShortBottonType(sortable ? NUV_sortBotton::kSortNone : NUV_sortBotton::kSortDisabled);
            if (sortable)
                button->addTarget(self, &NUV_listTableTitleView::buttonAction, platform::ui::ControlEventTouchUpInside);
            addSubview(button);
            buttons_.push_back(button);
        }
        const auto& button = buttons_[i];
        const std::shared_ptr<NUV_ListText>& title = titleArray[i];
        const double width = title ? title->flistWidth : 0;
        double left = x;
        double next = x + width;
        // Example with a row 375 wide, widths 120, 100 and 90, and an inset of 11: column 0 starts
        // at 11, column 1 at 131 and column 2 at 375 - 90 = 285. The running x then stands at 231
        // + 90 = 321.
        if (isGolbal && column == 0) {
            left = design_scale::scaled(11);
            next = left + width;
        } else if (isGolbal && column == 2) {
            // Against the right edge; the columns after it continue from where the second one ended.
            left = rowWidth - width;
            next = x + width;
        }
        x = next;
        // The order matters: the inner frames are computed from the button's size, and setting the
        // title then shifts them. Recomputing them on each reload keeps those shifts from adding
        // up.
        button->setFrame({left, 0, width, height});
        button->markColor = markColor;
        button->setSortButtonSubViewFrameWithFrame(column);
        if (title)
            button->setTitleLabelWithName(title->listText, title->listFont, title->listColor, title->listTextAlignment);
        else
            button->setTitleLabelWithName(std::nullopt, std::nullopt, nullptr, platform::TextAlignment::Left);
    }
}

// An index of 0 drops every button; one at or beyond the current count changes nothing.
void NUV_listTableTitleView::removeButtonsFrom(size_t index) {
    // Titles of a longer earlier list would otherwise stay on screen over the new columns.
    for (size_t i = index; i < buttons_.size(); ++i) buttons_[i]->removeFromSuperview();
    buttons_.resize(std::min(buttons_.size(), index));
}

void NUV_listTableTitleView::placeSeparatorLines() {
    const platform::Size size = bounds().size;
    // Holds pointers to the members, so the loop can create either line in its own slot on the
    // first call and just move it later.
    const std::tuple<std::shared_ptr<platform::ui::View>*, int64_t, double> lines[] = {
        {&topLine_, kTopLineTag, 0}, {&bottomLine_, kBottomLineTag, size.height - kLineHeight}};
    for (const auto& [slot, tag, y] : lines) {
        auto& line = *slot;
        if (!line) {
            line = platform::ui::View::create();
            line->setTag(tag);
            addSubview(line);
        }
        line->setFrame({0, y, size.width, kLineHeight});
        UQ_Skin::setUq_backgroundColorCollector(*line,
                                                UQ_SkinCollector::colorCollector("HangQing_Color_SeparatorLine"));
    }
}

void NUV_listTableTitleView::buttonAction(NUV_sortBotton& sender) {
    // Passing kSortNone asks for the next state and does not clear the mark. It must come before
    // the delegate call, which reads the updated state.
    setSortButtonMark(sender.tag(), NUV_sortBotton::kSortNone);
    if (auto delegate = listTableTitleDelegate.lock())
        delegate->listTableTitleClick(sender.tag() - kTitleTagBase, sender.shortBottonType());
}

// With beginSortType 0 a column goes from unsorted to descending, and from ascending back to
// unsorted. With a nonzero value it returns to that state instead, so repeated taps never reach
// unsorted again.
void NUV_listTableTitleView::setSortButtonMark(int64_t tag, int defaultSortBottonType) {
    if (titleArray.empty()) return;
    for (const auto& view : subviews()) {
        // The subviews include the separator lines too; the cast keeps only the buttons.
        auto button = std::dynamic_pointer_cast<NUV_sortBotton>(view);
        if (!button) continue;
        if (button->tag() != tag) {
            // Non-sortable columns are set to this state as well. Their arrow stays invisible
            // because its view was removed from the button, and they still have no tap target.
            button->setShortBottonType(NUV_sortBotton::kSortNone);
            continue;
        }
        if (defaultSortBottonType != NUV_sortBotton::kSortNone) {
            button->setShortBottonType(defaultSortBottonType);
            continue;
        }
        const int current = button->shortBottonType();
        if (current == NUV_sortBotton::kSortAscending)
            button->setShortBottonType(beginSortType);
        else if (current == NUV_sortBotton::kSortNone)
            button->setShortBottonType(beginSortType != 0 ? beginSortType : NUV_sortBotton::kSortDescending);
        else
            button->setShortBottonType(current + 1);
    }
}

// The state reported is read back from the button, because a sortType of 0 advances it. An index
// without a button matches no tag: all marks are cleared and the delegate is not called.
void NUV_listTableTitleView::setSortTableIndex(int64_t index, int sortType) {
    setSortButtonMark(index + kTitleTagBase, sortType);
    auto button = sortButton(index);
    if (!button) return;
    if (auto delegate = listTableTitleDelegate.lock()) delegate->listTableTitleClick(index, button->shortBottonType());
}

std::shared_ptr<NUV_sortBotton> NUV_listTableTitleView::sortButton(int64_t index) {
    if (index < 0 || size_t(index) >= buttons_.size()) return nullptr;
    return buttons_[size_t(index)];
}
