/*
 * Builds a card of equal-width items inside contentView_ and lays it out in one routine,
 * referView. The item count, title and value setters store their input and call referView at once,
 * while the public fields for fonts, date, line colour and corner image are read whenever it next
 * runs. Entry i of items_, titleArray_ and valueArray_ describes the same item, so the index ties
 * them together. A tap travels the other way: viewClick turns the item's tag back into that index
 * for the delegate. The background views come from initWithFrame, which must run before any of
 * these setters.
 */
#include "quotes/pages/NUV_GGTHeadView.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

std::shared_ptr<ui::Label> centredLabel(int64_t tag) {
    auto label = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Center, std::nullopt,
                                               std::nullopt, std::nullopt);
    label->setTag(tag);
    return label;
}

} // namespace

void NUV_GGTHeadView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    const double W = frame.size.width;
    const double H = frame.size.height;
    view_topBakcgroundView_ = ui::View::create(platform::Rect{0, 0, W, H / 2});
    UQ_Skin::setUq_backgroundColorCollector(*view_topBakcgroundView_, color("HangQing_HS_TopView_backColor"));
    view_BottomBakcgroundView_ = ui::View::create(platform::Rect{0, H / 2, W, H - H / 2});
    UQ_Skin::setUq_backgroundColorCollector(*view_BottomBakcgroundView_,
                                            color("HangQing_HS_Cell_backgrounBottom_Color"));
    view_shadowView_ = ui::View::create();
    contentView_ = ui::View::create();
    // Later subviews draw over earlier ones, so the two background halves lie at the bottom, the
    // shadow view above them and the items' container on top. The last two have no frame until
    // referView runs.
    for (const auto& view : {view_topBakcgroundView_, view_BottomBakcgroundView_, view_shadowView_, contentView_})
        addSubview(view);
}

// ViewNum_ is stored first because createView and referView both loop up to it. The old views and
// items_ are dropped together; createView only appends, so leftover entries would shift every
// index away from its tag. A count of 0 leaves an empty card.
void NUV_GGTHeadView::setViewNum(int64_t count) {
    ViewNum_ = count;
    for (const auto& old : contentView_->subviews()) old->removeFromSuperview();
    items_.clear();
    createView();
    referView();
}

// Titles and values arrive in separate calls and each call lays out at once. Either may come
// first, because referView fills an item's texts only when both lists reach its index.
void NUV_GGTHeadView::setTitleArray(const std::vector<std::string>& titles) {
    titleArray_ = titles;
    referView();
}

void NUV_GGTHeadView::setValueArray(const std::vector<std::string>& values) {
    valueArray_ = values;
    referView();
}

void NUV_GGTHeadView::setIsMkStatus(bool value) {
    isMkStatus_ = value;
    referView();
}

// Creates ViewNum_ items with empty frames and texts, leaving every position, font and colour to
// referView. Parts are kept in items_, so the layout reaches them directly and needs no lookup by
// tag.
void NUV_GGTHeadView::createView() {
    auto self = sharedAs<NUV_GGTHeadView>();
    for (int64_t i = 0; i < ViewNum_; ++i) {
        Item item;
        item.view = ui::View::create();
        item.view->setTag(kItemTagBase + i);
        auto tap = ui::TapGestureRecognizer::create();
        tap->addTarget(self, &NUV_GGTHeadView::viewClick);
        item.view->addGestureRecognizer(tap);
        item.title = centredLabel(kTitleTag);
        item.value = centredLabel(kValueTag);
        item.spare = centredLabel(kSpareTag);
        item.separator = ui::View::create();
        item.separator->setTag(kSeparatorTag);
        item.date = centredLabel(kDateTag);
        item.corner = NUV_PublicMethod::createImageView(platform::Rect{}, std::nullopt);
        item.corner->setTag(kCornerImageTag);
        for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
                 item.title, item.value, item.spare, item.separator, item.date, item.corner})
            item.view->addSubview(part);
        contentView_->addSubview(item.view);
        items_.push_back(std::move(item));
    }
}

std::shared_ptr<ui::View> NUV_GGTHeadView::itemAt(int64_t index) const {
    if (index < 0 || size_t(index) >= items_.size()) return nullptr;
    return items_[size_t(index)].view;
}

platform::Size NUV_GGTHeadView::nuv_stringSize(const std::string& value, const std::optional<platform::Font>& font) {
    if (value.empty() || !font) return {};
    return platform::TextMeasurer::current().singleLineSize(value, *font);
}

// Can be run repeatedly: it repositions and restyles the existing views and creates no items. All
// sizes derive from the current frame, except topHeight, which is read from the top background
// view.
void NUV_GGTHeadView::referView() {
    const double W = frame().size.width;
    const double H = frame().size.height;
    const double gap = design_scale::scaled(10);
    UQ_Skin::setUq_backgroundColorCollector(*contentView_, color("HangQing_Color_CollectionBackground"));
    // With H = 100 and a gap of 10 the card starts at y 10 and is 80 high.
    contentView_->setFrame({0, gap, W, H - 2 * gap});
    contentView_->setClipsToBounds(true);

    const double topHeight = view_topBakcgroundView_->frame().size.height;
    const double contentHeight = contentView_->frame().size.height;
    view_shadowView_->setFrame({3, topHeight, W - 2, contentHeight - topHeight + 1});
    view_shadowView_->setBackgroundColor(platform::Color::whiteColor());
    auto mask = ui::ShapeLayer::layer();
    // The mask path uses the view's bounds, which start at 0,0, since a mask lives in its layer's
    // own coordinates. It depends on the frame set above, so it is made anew on each pass.
    mask->setFrame(view_shadowView_->bounds());
    mask->setPath(platform::Path::roundedRect(view_shadowView_->bounds(), 5, platform::RectCornerBottomRight));
    view_shadowView_->layer()->setMask(mask);
    view_shadowView_->layer()->setBorderWidth(3);
    // The raised card's shadow suits the light skin only.
    view_shadowView_->setHidden(NUV_Skin::skinType() != 0);

    // The check avoids dividing by zero when there are no items. A width of 360 with 3 items gives
    // B = 120 and items at x 0, 120 and 240.
    const double B = ViewNum_ > 0 ? contentView_->frame().size.width / double(ViewNum_) : 0;
    const double top = design_scale::scaled(21);
    for (int64_t i = 0; i < ViewNum_ && size_t(i) < items_.size(); ++i) {
        const Item& parts = items_[size_t(i)];
        const auto& item = parts.view;
        item->setBackgroundColor(platform::Color::clearColor());
        UQ_Skin::setUq_backgroundColorCollector(*item, color("HangQing_Color_CollectionBackground"));
        item->setFrame({B * double(i), 0, B, contentHeight});
        // With 3 items, 3 titles and 2 values, the third item gets its background and frame but is
        // skipped here, so its labels, separator, date and corner image stay as they were.
        if (i >= int64_t(titleArray_.size()) || i >= int64_t(valueArray_.size())) continue;

        const std::string& title = titleArray_[size_t(i)];
        const std::string& value = valueArray_[size_t(i)];
        // Splits off the last character as the unit and puts a space before it: "12.5B" becomes
        // "12.5 B". An empty value becomes a single space, and the length checks keep length - 1
        // from wrapping around, as the type is unsigned.
        const size_t length = text::length(value);
        const std::string unit = length > 0 ? text::substringFrom(value, length - 1) : "";
        const std::string shown = text::format("%@ %@", text::substringTo(value, length > 0 ? length - 1 : 0), unit);
        // A missing font measures as zero height, so titleFont and valueFont have to be set before
        // the pass that should show the texts.
        const double tH = nuv_stringSize(title, titleFont).height;
        const double vH = nuv_stringSize(shown, valueFont).height;

        const auto& titleLabel = parts.title;
        titleLabel->setFrame({0, top, B, tH});
        titleLabel->setText(title);
        UQ_Skin::setUq_textColorCollector(*titleLabel, color("HangQing_GGT_Head_Title_color"));
        if (titleFont) titleLabel->setFont(*titleFont);

        const auto& valueLabel = parts.value;
        // With top = 21 and a title 20 high, the figure starts at y 46.
        valueLabel->setFrame({0, top + tH + 5, B, vH});
        valueLabel->setText(shown);
        UQ_Skin::setUq_textColorCollector(*valueLabel, color("HangQing_GGT_Head_Title_color"));
        if (valueFont) valueLabel->setFont(*valueFont);
        const size_t shownLength = text::length(shown);
        // Only the last character takes the unit font: "12.5 B" has length 6, so the range is {5,
        // 1}. The lone space of an empty value has length 1 and keeps its plain text.
        if (shownLength > 1 && unitFont) {
            platform::TextAttributes figure;
            figure.font = valueFont;
            platform::AttributedString attributed(shown, figure);
            platform::TextAttributes unitAttributes;
            unitAttributes.font = unitFont;
            attributed.addAttributes(unitAttributes, {shownLength - 1, 1});
            valueLabel->setAttributedText(attributed);
        }

        UQ_Skin::setUq_textColorCollector(*parts.spare, color("HangQing_GGT_Head_Title_color"));

        const auto& separator = parts.separator;
        UQ_Skin::setUq_backgroundColorCollector(*separator, lineColor);
        const double lineHeight = design_scale::scaled(35);
        // Centred vertically: a 35-point line in a card 80 high starts at y 22.5. The last item
        // hides its line because no neighbour follows it.
        separator->setFrame({B - 1, (contentHeight - lineHeight) / 2, 0.5, lineHeight});
        separator->setHidden(i == ViewNum_ - 1);

        // One line under the figures, centred on the card.
        const auto& dateLabel = parts.date;
        if (auto dateColor = NUV_Skin::color("Hangqing_GGT_headDate")) dateLabel->setTextColor(*dateColor);
        // Set before measuring, because dateSize is computed with the font read back from the
        // label.
        dateLabel->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 10));
        dateLabel->setText(date.value_or(""));
        const platform::Size dateSize = nuv_stringSize(date.value_or(""), dateLabel->font());
        const double cardCentre = contentView_->frame().size.width / 2;
        // Each item holds its own copy of the date, and subtracting B * i converts the card's
        // centre into that item's coordinates. With a card 360 wide, B = 120 and a date 100 wide,
        // x is 130, 10 and -110, which all land on x 130 of the card.
        dateLabel->setFrame({cardCentre - B * double(i) - dateSize.width / 2, valueLabel->frame().maxY() + 6,
                             dateSize.width, dateSize.height});

        const auto& corner = parts.corner;
        auto image = lastViewTopImageName ? platform::Image::named(*lastViewTopImageName) : nullptr;
        corner->setImage(image);
        const platform::Size imageSize = image ? image->size() : platform::Size{};
        // Flush with the item's top right corner: B = 120 and an image 30 wide give x 90. Without
        // an image the size is zero. Only the last item shows it.
        corner->setFrame({B - imageSize.width, 0, imageSize.width, imageSize.height});
        corner->setHidden(i != ViewNum_ - 1);
    }
    UQ_Skin::setUq_borderColorCollector(*view_shadowView_->layer(), color("HangQing_InfoBottomLine_Color"));
}

// Tag 102 reports index 2. The tap is dropped when the recognizer has no view or the delegate is
// gone.
void NUV_GGTHeadView::viewClick(ui::TapGestureRecognizer& tap) {
    auto item = tap.view();
    if (!item) return;
    if (auto target = delegate.lock()) target->NUV_GGTHeadViewDidSelected(item->tag() - kItemTagBase);
}
