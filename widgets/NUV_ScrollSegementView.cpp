/*
 * Builds one button per title inside a scroll view and keeps frames, colours, font and selection
 * in step by restyling the whole bar after a change. createView makes the buttons and underlines
 * without any look, and setViewStyleAndFrame then finds them again by tag and applies the stored
 * values. The styling setters store one value and run that same pass; they use the scroll view
 * unchecked, so initWithFrame must come first. A tap goes through btnClick, which turns the tag
 * back into an index and calls the click block last.
 */
#include "widgets/NUV_ScrollSegementView.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using platform::Rect;
using platform::ui::Button;

namespace {
constexpr double kUnderlineHeight = 2;
constexpr double kUnderlineRise = 7;
} // namespace

void NUV_ScrollSegementView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    mainScrollView_ = platform::ui::ScrollView::create();
    addSubview(mainScrollView_);
    createView();
}

void NUV_ScrollSegementView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    // The first frame comes before the scroll view exists.
    if (mainScrollView_) setViewStyleAndFrame();
}

// Old buttons have to go before createView runs, because the new ones reuse the tags from 100 up
// and a lookup by tag could otherwise return an old button. The selected index is kept, so with
// index 2 the third new title starts out selected.
void NUV_ScrollSegementView::setItemArray(const std::vector<std::string>& items) {
    itemArray_ = items;
    const auto subviews = mainScrollView_->subviews();
    for (const auto& view : subviews)
        if (dynamic_cast<Button*>(view.get())) view->removeFromSuperview();
    createView();
}

void NUV_ScrollSegementView::setItemWidth(double width) {
    itemWidth_ = width;
    setViewStyleAndFrame();
}

void NUV_ScrollSegementView::setLineWidth(double width) {
    lineWidth_ = width;
    setViewStyleAndFrame();
}

void NUV_ScrollSegementView::setTextNormalColor(const std::optional<platform::Color>& color) {
    textNormalColor_ = color;
    setViewStyleAndFrame();
}

void NUV_ScrollSegementView::setTextSelectColor(const std::optional<platform::Color>& color) {
    textSelectColor_ = color;
    setViewStyleAndFrame();
}

void NUV_ScrollSegementView::setTextFont(const std::optional<platform::Font>& font) {
    textFont_ = font;
    setViewStyleAndFrame();
}

// Does not call the click block; only a tap does. A negative index matches no button either, so
// nothing is selected.
void NUV_ScrollSegementView::setSelectIndex(int64_t index) {
    selectIndex_ = index;
    setViewStyleAndFrame();
}

void NUV_ScrollSegementView::createView() {
    auto self = sharedAs<NUV_ScrollSegementView>();
    for (size_t i = 0; i < itemArray_.size(); ++i) {
        auto button = NUV_PublicMethod::createButton(Rect(), std::nullopt, std::nullopt, kButtonTagBase + int64_t(i),
                                                     std::nullopt, std::nullopt, std::nullopt, nullptr);
        button->addTarget(self, &NUV_ScrollSegementView::btnClick, platform::ui::ControlEventTouchUpInside);
        auto underline = View::create();
        underline->setTag(kUnderlineTag);
        button->addSubview(underline);
        mainScrollView_->addSubview(button);
    }
    setViewStyleAndFrame();
}

void NUV_ScrollSegementView::setViewStyleAndFrame() {
    mainScrollView_->setFrame(bounds());
    mainScrollView_->setBackgroundColor(platform::Color::clearColor());
    mainScrollView_->setShowsHorizontalScrollIndicator(false);
    mainScrollView_->setShowsVerticalScrollIndicator(false);
    const double height = mainScrollView_->frame().size.height;
    for (size_t i = 0; i < itemArray_.size(); ++i) {
        auto button = std::dynamic_pointer_cast<Button>(mainScrollView_->viewWithTag(kButtonTagBase + int64_t(i)));
        if (!button) continue;
        // With an item width of 80, a line width of 20 and a height of 40, button 2 starts at x
        // 160 and its underline lies at x 30, y 33 inside the button.
        button->setFrame(Rect(itemWidth_ * double(i), 0, itemWidth_, height));
        button->setTitle(itemArray_[i], platform::ui::ControlStateNormal);
        button->setTitleColor(textNormalColor_, platform::ui::ControlStateNormal);
        button->setTitleColor(textSelectColor_, platform::ui::ControlStateSelected);
        // No font: what a label given none shows.
        button->titleLabel()->setFont(textFont_ ? *textFont_
                                                : platform::Font::systemFont(platform::Font::kSystemFontSize));
        button->setBackgroundColor(platform::Color::clearColor());
        const bool selected = int64_t(i) == selectIndex_;
        // The search starts at the button, so the tag shared by all underlines finds this button's
        // own.
        if (auto underline = button->viewWithTag(kUnderlineTag)) {
            underline->setBackgroundColor(textSelectColor_);
            const Rect b = button->frame();
            underline->setFrame(
                Rect((b.size.width - lineWidth_) / 2, b.size.height - kUnderlineRise, lineWidth_, kUnderlineHeight));
            underline->setHidden(!selected);
        }
        button->setSelected(selected);
    }
    mainScrollView_->setContentSize({itemWidth_ * double(itemArray_.size()), height});
}

// The index is stored and the bar restyled before the block runs, so the block can already read
// the new selectIndex.
void NUV_ScrollSegementView::btnClick(Button& sender) {
    setSelectIndex(sender.tag() - kButtonTagBase);
    setViewStyleAndFrame();
    if (SegementViewClickblock) SegementViewClickblock(selectIndex_);
}
