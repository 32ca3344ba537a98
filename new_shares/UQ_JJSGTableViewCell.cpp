#include "new_shares/UQ_JJSGTableViewCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_JRSGTableViewCell.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>
#include <cstdio>

namespace ui = platform::ui;

namespace {

using design_scale::scaled;

platform::Font pingFang(double size) { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(size)); }

// Resolved once, when the label is made.
std::optional<platform::Color> skinColor(const std::string& key) {
    return UQ_SkinCollector::colorCollector(key)->uq_color();
}

std::shared_ptr<ui::Label> label(const platform::Rect& frame, const std::string& text, platform::TextAlignment align,
                                 const platform::Font& font, const std::optional<platform::Color>& color) {
    return NUV_Category::nuv_createLable(frame, text, align, font, color, std::nullopt, true);
}

constexpr const char* kNameColor = "HangQing_NationalDebt_StockName_Color";
constexpr const char* kRed = "DE323A";

} // namespace

void UQ_JJSGTableViewCell::initWithStyle(ui::TableViewCellStyle style,
                                         const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(platform::Color::clearColor());
    UQ_Skin::setUq_backgroundColorCollector(*contentView(),
                                            UQ_SkinCollector::colorCollector("FSKLine_Color_AreaSegmentNor"));
    const double w = ui::Screen::main().bounds().size.width;
    using platform::TextAlignment;
    nameLabel = label({scaled(10), scaled(14), w / 4, scaled(15)}, "--", TextAlignment::Left, pingFang(15),
                      skinColor(kNameColor));
    jysLable =
        label({scaled(10), nameLabel->frame().maxY() + scaled(3), scaled(15), scaled(9)}, "", TextAlignment::Center,
              platform::Font::systemFont(scaled(8)), NUV_HexToUIColor::nuv_colorWithHexString("ffffff"));
    jysLable->setClipsToBounds(true);
    jysLable->layer()->setCornerRadius(scaled(1));
    const double badgeRight = jysLable->frame().maxX();
    numLabel = label({badgeRight + scaled(3), jysLable->frame().minY(), w / 4 - badgeRight + scaled(3), scaled(12)},
                     "--", TextAlignment::Left, pingFang(12), skinColor("FSKLine_Detail_FQ_Title_Color_Nor"));
    auto centre = numLabel->center();
    centre.y = jysLable->center().y;
    numLabel->setCenter(centre);
    fxjLabel = label({nameLabel->frame().maxX(), 0, w / 4 - scaled(30), scaled(55)}, "--", TextAlignment::Right,
                     pingFang(17), NUV_HexToUIColor::nuv_colorWithHexString(kRed));
    zqlLabel = label({fxjLabel->frame().maxX(), 0, w / 4 - scaled(10), scaled(55)}, "--", TextAlignment::Right,
                     pingFang(17), NUV_HexToUIColor::nuv_colorWithHexString(kRed));
    const double rateRight = zqlLabel->frame().maxX();
    zqrqLabel = label({rateRight, 0, w - rateRight - scaled(10), scaled(55)}, "--", TextAlignment::Right, pingFang(17),
                      skinColor(kNameColor));
    for (const auto& l : {nameLabel, jysLable, numLabel, fxjLabel, zqlLabel, zqrqLabel}) contentView()->addSubview(l);
}

std::string UQ_JJSGTableViewCell::winningRateText(const std::string& rate) {
    if (rate == "--") return rate;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f%%", double(platform::text::floatValue(rate)));
    return text;
}

void UQ_JJSGTableViewCell::fillUIWithData(const std::shared_ptr<NUV_XGSXListData>& record) {
    data_ = record;
    if (!record) return;
    if (record->gpmc)
        record->gpmc->erase(std::remove(record->gpmc->begin(), record->gpmc->end(), ' '), record->gpmc->end());
    nameLabel->setText(record->gpmc.value_or(""));
    numLabel->setText(record->gpdm.value_or(""));
    fxjLabel->setText(record->fxjg.value_or(""));
    zqlLabel->setText(winningRateText(record->wszql.value_or("")));
    const bool unknownListing = !record->ssrq || record->ssrq->find("--") != std::string::npos;
    zqrqLabel->setText(unknownListing ? "待公布" : *record->ssrq);
    const bool shenzhen = record->jysdm == "1";
    jysLable->setText(shenzhen ? "深" : "沪");
    jysLable->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(
        shenzhen ? UQ_JRSGTableViewCell::kShenzhenBadge : UQ_JRSGTableViewCell::kShanghaiBadge));
}

std::optional<std::string> UQ_JJSGTableViewCell::insertHorForDate(const std::optional<std::string>& text) {
    if (!text || text->find('-') != std::string::npos) return text;
    return NUV_PublicMethod::getDateStringWithDate(NUV_PublicMethod::getDateWithString(*text, "yyyyMMdd"),
                                                   "yyyy-MM-dd");
}
