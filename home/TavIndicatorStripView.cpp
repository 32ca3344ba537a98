/*
 * Lays out one index row and fills it from quote records. initWithInfo builds the labels, the
 * arrow and a clear button over them, and it must run first because the update methods dereference
 * the labels unchecked. After that, updateIndicatorWith writes the name, figures and colours of a
 * record, while setMarketValueWithInfo touches just the name and the stored code.
 */
#include "home/TavIndicatorStripView.h"

#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "home/TavTitleHeaderView.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace ui = platform::ui;

namespace {
std::shared_ptr<ui::Label> label(const platform::Rect& frame, platform::TextAlignment alignment, double size) {
    auto made = ui::Label::create(frame);
    made->setTextAlignment(alignment);
    made->setFont(platform::Font::systemFont(size));
    return made;
}
} // namespace

// The info argument is not read, so a new strip shows no text until one of the update methods
// runs.
void TavIndicatorStripView::initWithInfo(const platform::Value&, const platform::Rect& frame) {
    initWithFrame(frame);
    const double width = frame.size.width, height = frame.size.height;
    setBackgroundColor(platform::Color::clearColor());
    // Each column starts from the right edge of the one before: name 15 to 83, price 98 to 168,
    // change 178 to 233, ratio 243 to 303. Widening one shifts those after it.
    nameLabel = label(platform::Rect(15, 0, 68, height), platform::TextAlignment::Left, 16);
    UQ_Skin::setUq_textColorCollector(*nameLabel, UQ_SkinCollector::colorCollector(kNameColor));
    addSubview(nameLabel);
    priceLabel =
        label(platform::Rect(nameLabel->frame().maxX() + 15, 0, 70, height), platform::TextAlignment::Left, 16);
    priceLabel->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString(kFirstPriceColor));
    addSubview(priceLabel);
    incrementLabel =
        label(platform::Rect(priceLabel->frame().maxX() + 10, 0, 55, height), platform::TextAlignment::Center, 14);
    addSubview(incrementLabel);
    rangeLabel =
        label(platform::Rect(incrementLabel->frame().maxX() + 10, 0, 60, height), platform::TextAlignment::Center, 14);
    addSubview(rangeLabel);
    // Placed from the right edge and centred vertically: a height of 30 gives y = 10.
    arrowImage = ui::ImageView::create(platform::Rect(width - 15, (height - 10) / 2, 6, 10));
    arrowImage->setImage(platform::Image::named(TavTitleHeaderView::kArrowImage));
    addSubview(arrowImage);
    // Added last so that it lies above the labels and takes the touches for the whole strip.
    addSubview(bgButton());
}

// Created on the first call with the bounds of that moment, so the strip needs its frame
// beforehand. Later calls return the same button, which lets the notice view add its own tag and
// target.
const std::shared_ptr<ui::Button>& TavIndicatorStripView::bgButton() {
    if (!bgButton_) {
        bgButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        bgButton_->setFrame(bounds());
        bgButton_->setBackgroundColor(platform::Color::clearColor());
        bgButton_->addTarget(sharedAs<TavIndicatorStripView>(), &TavIndicatorStripView::onTitleHeaderClick,
                             ui::ControlEventTouchUpInside);
    }
    return bgButton_;
}

void TavIndicatorStripView::updateIndicatorWith(const protobuf::stock_details_data& record) {
    auto price = NFloat::initWithValue(record.nzjcj());
    auto change = NFloat::initWithValue(record.nzd());
    auto ratio = NFloat::initWithValue(record.nzdf());
    // The sign of the change picks the colour for all three figures, replacing the price's initial
    // one.
    auto color = NUV_PublicMethod::getColorWithValueString(change->toString());
    for (const auto& l : {priceLabel, incrementLabel, rangeLabel}) UQ_Skin::setUq_textColorCollector(*l, color);
    nameLabel->setText(record.stock_name());
    priceLabel->setText(NUV_PublicMethod::NFLoatToStringWithFormat(record.bsuspended(), price));
    // The plus flag keeps the sign on gains too: 1.5 becomes +1.50.
    incrementLabel->setText(platform::text::format("%+.2f", NFloat::nfloatToFloat(change)));
    rangeLabel->setText(NUV_PublicMethod::stringFormatPrefixAndPercent(ratio));
}

// A value that is not a string is ignored like a missing one, and the earlier name or code stays.
void TavIndicatorStripView::setMarketValueWithInfo(const platform::Value& info) {
    if (const auto* code = info.find("stockCode"); code && code->isString()) stockCode = code->asString();
    if (const auto* name = info.find("stockName"); name && name->isString()) nameLabel->setText(name->asString());
}
