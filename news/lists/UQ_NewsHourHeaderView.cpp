/*
 * Draws a header strip with a title on the left, a source on the right and a thin line along the
 * top and bottom. Each part has an accessor that makes it on first use and sets its skin colour
 * again on every call. initWithFrame goes through all four accessors, and layoutSubviews relies on
 * this because it uses the members directly.
 */
#include "news/lists/UQ_NewsHourHeaderView.h"

#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(UQ_NewsHourHeaderView);

namespace {

constexpr double kMargin = 15;
constexpr double kLineHeight = 0.5;

// A colour the skin does not define becomes transparent, so the part it belongs to is simply not
// seen.
platform::Color skinColor(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::clearColor()); }

// The font is read from the skin once, when the label is made; unlike the colour, it is not set
// again by the accessors.
std::shared_ptr<platform::ui::Label> makeLabel(platform::TextAlignment alignment) {
    auto label = platform::ui::Label::create();
    label->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_8")));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

UQ_NewsHourHeaderView::UQ_NewsHourHeaderView() = default;
UQ_NewsHourHeaderView::~UQ_NewsHourHeaderView() = default;

void UQ_NewsHourHeaderView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(skinColor("HangQing_BackColor_ListTable"));
    addSubview(contentLabel());
    addSubview(sourceLabel());
    addSubview(toplineView());
    addSubview(bottomlineView());
    setttingViewAtuoLayout();
}

// Because the colour is set outside the null check, setTitle also brings the label up to the
// current skin.
const std::shared_ptr<platform::ui::Label>& UQ_NewsHourHeaderView::contentLabel() {
    if (!contentLabel_) contentLabel_ = makeLabel(platform::TextAlignment::Left);
    contentLabel_->setTextColor(skinColor("Register_Color_MarkImg"));
    return contentLabel_;
}

const std::shared_ptr<platform::ui::Label>& UQ_NewsHourHeaderView::sourceLabel() {
    if (!sourceLabel_) sourceLabel_ = makeLabel(platform::TextAlignment::Right);
    sourceLabel_->setTextColor(skinColor("Register_Color_MarkImg"));
    return sourceLabel_;
}

const std::shared_ptr<platform::ui::View>& UQ_NewsHourHeaderView::toplineView() {
    if (!toplineView_) toplineView_ = platform::ui::View::create();
    toplineView_->setBackgroundColor(skinColor("News_Color_AllDayVerticalLine"));
    return toplineView_;
}

const std::shared_ptr<platform::ui::View>& UQ_NewsHourHeaderView::bottomlineView() {
    if (!bottomlineView_) bottomlineView_ = platform::ui::View::create();
    bottomlineView_->setBackgroundColor(skinColor("News_Color_AllDayCellSeparator"));
    return bottomlineView_;
}

void UQ_NewsHourHeaderView::setTitle(const std::string& title) { contentLabel()->setText(title); }

// The prefix is part of the label's text, so an empty source still shows it.
void UQ_NewsHourHeaderView::setSource(const std::string& source) {
    sourceLabel()->setText(platform::text::format("来源: %@", source));
}

void UQ_NewsHourHeaderView::setttingViewAtuoLayout() { setNeedsLayout(); }

// Both labels centred vertically at their natural height, 15 in from their side; the lines at the top and bottom.
void UQ_NewsHourHeaderView::layoutSubviews() {
    View::layoutSubviews();
    auto size = bounds().size;
    // The loop takes the addresses of the members so that it can tell the left label from the
    // right one by comparing pointers.
    for (auto* label : {&contentLabel_, &sourceLabel_}) {
        // The margin is taken off both sides: a header 320 wide offers each label 290. A source
        // text 60 wide then starts at 320 - 15 - 60 = 245 and ends 15 short of the right edge.
        auto fit = (*label)->sizeThatFits(platform::Size(size.width - 2 * kMargin, size.height));
        double x = label == &contentLabel_ ? kMargin : size.width - kMargin - fit.width;
        (*label)->setFrame(platform::Rect(x, (size.height - fit.height) / 2, fit.width, fit.height));
    }
    toplineView_->setFrame(platform::Rect(0, 0, size.width, kLineHeight));
    // Placed one point above the lower edge: in a header 30 high the line covers 29 to 29.5.
    bottomlineView_->setFrame(platform::Rect(0, size.height - 1, size.width, kLineHeight));
}
