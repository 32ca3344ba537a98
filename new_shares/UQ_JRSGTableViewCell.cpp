#include "new_shares/UQ_JRSGTableViewCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "new_shares/NUV_XGSXListData.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

namespace {

using design_scale::scaled;

// Resolved once: the card's labels keep their colour through a style switch.
std::optional<platform::Color> skinColor(const std::string& key) {
    return UQ_SkinCollector::colorCollector(key)->uq_color();
}

platform::Font pingFang(double size) { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(size)); }

std::shared_ptr<ui::Label> makeLabel(const platform::Font& font, const char* colorKey, platform::TextAlignment align,
                                     bool shrinks = false) {
    return NUV_Category::nuv_createLable(platform::Rect{}, "--", align, font, skinColor(colorKey), std::nullopt,
                                         shrinks);
}

void centreVerticallyOn(ui::View& view, const ui::View& reference) {
    auto centre = view.center();
    centre.y = reference.center().y;
    view.setCenter(centre);
}

constexpr const char* kValueColor = "FSKLine_FontColor_ZiDuanTitle";
constexpr const char* kCaptionColor = "HangQing_Color_GZ_Code";
constexpr const char* kSeparatorColor = "HangQing_Color_ListTableSeparator";

} // namespace

void UQ_JRSGTableViewCell::initWithStyle(ui::TableViewCellStyle style,
                                         const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(platform::Color::clearColor());
    setupUI();
}

void UQ_JRSGTableViewCell::setupUI() {
    contentView()->addSubview(headContentView());
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             seperateLine(), marketLabel(), nameLabel(), numLabel(), sgrqLabel(), fxjNameLabel(), fxjLabel(),
             sgsxNameLabel(), sgsxLabel(), sylNameLabel(), sylLabel()})
        headContentView()->addSubview(view);
}

void UQ_JRSGTableViewCell::fillUIWithData(const std::shared_ptr<NUV_XGSXListData>& record) {
    data_ = record;
    if (!record) return;
    if (record->gpmc)
        record->gpmc->erase(std::remove(record->gpmc->begin(), record->gpmc->end(), ' '), record->gpmc->end());
    nameLabel()->setText(record->gpmc.value_or(""));
    numLabel()->setText(record->sgdm.value_or(""));
    fxjLabel()->setText(record->fxjg.value_or(""));
    sylLabel()->setText(record->syl.value_or(""));
    sgsxLabel()->setText(record->sgsx.value_or(""));
    fxjNameLabel()->setText("发行价格");
    sylNameLabel()->setText("市盈率");
    sgsxNameLabel()->setText("申购上限");
    sgrqLabel()->setText(insertHorForDate(record->sgrq).value_or(""));
    const bool shenzhen = record->jysdm == "1";
    marketLabel()->setText(shenzhen ? "深" : "沪");
    marketLabel()->setBackgroundColor(
        NUV_HexToUIColor::nuv_colorWithHexString(shenzhen ? kShenzhenBadge : kShanghaiBadge));
    setNeedsLayout();
}

std::optional<std::string> UQ_JRSGTableViewCell::insertHorForDate(const std::optional<std::string>& text) {
    if (!text || text->find('-') != std::string::npos) return text;
    return NUV_PublicMethod::getDateStringWithDate(NUV_PublicMethod::getDateWithString(*text, "yyyyMMdd"), "yyyy.MM.dd")
        .value_or("");
}

double UQ_JRSGTableViewCell::sizeToLabelWidthWithFont(const platform::Font& font, double, const std::string& text) {
    // One line of unlimited width; the line's own height counts, however low the label.
    return platform::TextMeasurer::current().singleLineSize(text, font).width;
}

void UQ_JRSGTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double screenWidth = ui::Screen::main().bounds().size.width;
    const double contentHeight = contentView()->bounds().size.height;
    auto& card = *headContentView();
    card.setFrame(
        bFirst ? platform::Rect(scaled(10), 0, screenWidth - 2 * scaled(10), contentHeight - scaled(1))
               : platform::Rect(scaled(10), scaled(13), screenWidth - 2 * scaled(10), contentHeight - scaled(16)));
    const double cardWidth = card.frame().size.width;
    seperateLine()->setFrame({scaled(10), scaled(47), cardWidth - 2 * scaled(10), scaled(1)});
    auto& tag = *marketLabel();
    tag.setFrame({scaled(12), 0, scaled(15), scaled(15)});
    auto centre = tag.center();
    centre.y = scaled(24);
    tag.setCenter(centre);

    // A label is never shorter than its font's line, or its glyphs' feet are cut.
    auto lineOf = [](ui::Label& label, double height) {
        return std::max(height, std::ceil(label.font().lineHeight()));
    };
    auto& name = *nameLabel();
    name.setFrame({tag.frame().maxX() + scaled(7), 0, sizeToLabelWidthWithFont(name.font(), scaled(15), name.text()),
                   lineOf(name, scaled(15))});
    centreVerticallyOn(name, tag);
    auto& code = *numLabel();
    code.setFrame({name.frame().maxX() + scaled(10), name.frame().minY(),
                   sizeToLabelWidthWithFont(code.font(), scaled(15), code.text()), lineOf(code, scaled(15))});
    auto& date = *sgrqLabel();
    const double dateWidth = sizeToLabelWidthWithFont(date.font(), scaled(12), date.text());
    date.setFrame({cardWidth - dateWidth - scaled(12), 0, dateWidth, scaled(12)});
    centreVerticallyOn(date, code);

    const double column = cardWidth / 3;
    const double captionY = seperateLine()->frame().maxY() + scaled(15);
    const double valueY = captionY + scaled(13) + scaled(10);
    double x = 0;
    for (auto [caption, value] : {std::pair{fxjNameLabel(), fxjLabel()}, std::pair{sgsxNameLabel(), sgsxLabel()},
                                  std::pair{sylNameLabel(), sylLabel()}}) {
        caption->setFrame({x, captionY, column, lineOf(*caption, scaled(13))});
        value->setFrame({x, valueY, column, lineOf(*value, scaled(15))});
        x += column;
    }
}

const std::shared_ptr<ui::View>& UQ_JRSGTableViewCell::headContentView() {
    if (headContentView_) return headContentView_;
    headContentView_ = ui::View::create();
    auto& layer = *headContentView_->layer();
    UQ_Skin::setUq_backgroundColorCollector(*headContentView_,
                                            UQ_SkinCollector::colorCollector("HangQing_HS_Cell_backgrounTop_Color"));
    layer.setCornerRadius(scaled(3));
    layer.setBorderWidth(scaled(1));
    UQ_Skin::setUq_borderColorCollector(layer, UQ_SkinCollector::colorCollector(kSeparatorColor));
    layer.setShadowOffset({0, 1});
    layer.setShadowOpacity(0.05);
    layer.setShadowRadius(2);
    UQ_Skin::setUq_shadowColorCollector(layer, UQ_SkinCollector::colorCollector(kSeparatorColor));
    headContentView_->setClipsToBounds(false);
    return headContentView_;
}

const std::shared_ptr<ui::View>& UQ_JRSGTableViewCell::seperateLine() {
    if (seperateLine_) return seperateLine_;
    seperateLine_ = ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(*seperateLine_, UQ_SkinCollector::colorCollector(kSeparatorColor));
    return seperateLine_;
}

const std::shared_ptr<ui::Label>& UQ_JRSGTableViewCell::marketLabel() {
    if (marketLabel_) return marketLabel_;
    marketLabel_ = NUV_Category::nuv_createLable(
        platform::Rect{}, "--", platform::TextAlignment::Center, platform::Font::systemFont(scaled(11)),
        NUV_HexToUIColor::nuv_colorWithHexString("ffffff"), std::nullopt, false);
    marketLabel_->setClipsToBounds(true);
    marketLabel_->layer()->setCornerRadius(scaled(1.5));
    return marketLabel_;
}

#define UQ_JRSG_LABEL(name, size, color, align, shrinks)                                                               \
    const std::shared_ptr<ui::Label>& UQ_JRSGTableViewCell::name() {                                                   \
        if (!name##_) name##_ = makeLabel(pingFang(size), color, platform::TextAlignment::align, shrinks);             \
        return name##_;                                                                                                \
    }
UQ_JRSG_LABEL(nameLabel, 17, kValueColor, Left, true)
UQ_JRSG_LABEL(numLabel, 17, kValueColor, Left, true)
UQ_JRSG_LABEL(sgrqLabel, 13, kCaptionColor, Right, false)
UQ_JRSG_LABEL(fxjNameLabel, 13, kCaptionColor, Center, false)
UQ_JRSG_LABEL(sgsxNameLabel, 13, kCaptionColor, Center, false)
UQ_JRSG_LABEL(sylNameLabel, 13, kCaptionColor, Center, false)
UQ_JRSG_LABEL(fxjLabel, 17, kValueColor, Center, false)
UQ_JRSG_LABEL(sylLabel, 17, kValueColor, Center, false)
UQ_JRSG_LABEL(sgsxLabel, 17, kValueColor, Center, true)
#undef UQ_JRSG_LABEL
