#include "quotes/table/UQ_SSHHBTableViewCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "new_shares/NUV_XGSXListData.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>
#include <cstdio>

namespace {

using design_scale::scaled;

std::shared_ptr<platform::ui::Label> makeLabel(const std::optional<std::string>& text,
                                               platform::TextAlignment alignment, const platform::Font& font,
                                               const std::optional<platform::Color>& color) {
    return NUV_Category::nuv_createLable(platform::Rect{}, text.value_or(""), alignment, font, color, std::nullopt);
}

// Resolved once: these labels keep their colour through a style switch.
std::optional<platform::Color> skinColor(const std::string& key) {
    return UQ_SkinCollector::colorCollector(key)->uq_color();
}

platform::Font pingFang(double size) { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(size)); }

void centreVerticallyOn(platform::ui::Label& label, const platform::ui::Label& reference) {
    platform::Point centre = label.center();
    centre.y = reference.center().y;
    label.setCenter(centre);
}

// A one-line label at least its font's line high, about the same middle, so no glyph row is clipped.
platform::Rect oneLine(const platform::ui::Label& label, platform::Rect frame) {
    const double line = label.font().lineHeight();
    if (line > frame.size.height) {
        frame.origin.y -= (line - frame.size.height) / 2;
        frame.size.height = line;
    }
    return frame;
}
} // namespace

void UQ_SSHHBTableViewCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                          const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(platform::Color::clearColor());
    UQ_Skin::setUq_backgroundColorCollector(*contentView(),
                                            UQ_SkinCollector::colorCollector("FSKLine_Color_AreaSegmentNor"));
    setupUI();
    setUIAutoLayout();
}

void UQ_SSHHBTableViewCell::setupUI() {
    for (const auto& label : {nameLabel(), jysLable(), numLabel(), fxjLabel(), ssrLabel(), sssrzdfLabel()})
        contentView()->addSubview(label);
}

void UQ_SSHHBTableViewCell::setUIAutoLayout() {
    const double column = (design_scale::screenWidth() - scaled(20)) / 3;
    auto& name = *nameLabel();
    auto& exchange = *jysLable();
    name.setFrame(oneLine(name, {scaled(10), scaled(14), column, scaled(15)}));
    exchange.setFrame({scaled(10), scaled(14) + scaled(15) + scaled(3), scaled(15), scaled(9)});
    numLabel()->setFrame({exchange.frame().maxX() + scaled(3), exchange.frame().minY(),
                          name.frame().maxX() - exchange.frame().maxX() - scaled(3), scaled(12)});
    centreVerticallyOn(*numLabel(), exchange);
    fxjLabel()->setFrame(oneLine(*fxjLabel(), {name.frame().maxX(), scaled(14), column, scaled(15)}));
    ssrLabel()->setFrame({name.frame().maxX(), exchange.frame().minY(), column, scaled(12)});
    centreVerticallyOn(*ssrLabel(), exchange);
    sssrzdfLabel()->setFrame({fxjLabel()->frame().maxX(), 0, column, scaled(55)});
}

void UQ_SSHHBTableViewCell::fillUIWithData(const std::shared_ptr<NUV_XGSXListData>& record) {
    data_ = record;
    if (!record) return;
    if (record->gpmc)
        record->gpmc->erase(std::remove(record->gpmc->begin(), record->gpmc->end(), ' '), record->gpmc->end());
    nameLabel()->setText(record->gpmc.value_or(""));
    numLabel()->setText(record->gpdm.value_or(""));
    fxjLabel()->setText(record->fxjg.value_or(""));
    ssrLabel()->setText(record->ssrq.value_or(""));

    if (record->sssrzdf == "--") {
        sssrzdfLabel()->setText("--");
    } else {
        // Read as the server's number text is read everywhere: single precision, 0 when there is none.
        const float change = platform::text::floatValue(record->sssrzdf.value_or(""));
        char text[64];
        std::snprintf(text, sizeof text, "%.2f%%", double(change));
        sssrzdfLabel()->setText(text);
    }

    const bool shenzhen = record->jysdm == "1";
    jysLable()->setText(shenzhen ? "深" : "沪");
    // The new-share lists' exchange tags: deep enough for their white text.
    jysLable()->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(shenzhen ? "2E8FB0" : "4A7FD1"));
}

std::optional<std::string> UQ_SSHHBTableViewCell::insertHorForDate(const std::string& text) {
    if (text.find('-') == std::string::npos) return text;
    return NUV_PublicMethod::getDateStringWithDate(NUV_PublicMethod::getDateWithString(text, "yyyy-MM-dd"), "yyyyMMdd");
}

const std::shared_ptr<platform::ui::Label>& UQ_SSHHBTableViewCell::nameLabel() {
    if (!nameLabel_)
        nameLabel_ = makeLabel("--", platform::TextAlignment::Left, pingFang(17),
                               skinColor("HangQing_NationalDebt_StockName_Color"));
    return nameLabel_;
}

const std::shared_ptr<platform::ui::Label>& UQ_SSHHBTableViewCell::jysLable() {
    if (!jysLable_) {
        jysLable_ = makeLabel(std::nullopt, platform::TextAlignment::Center, platform::Font::systemFont(scaled(8)),
                              NUV_HexToUIColor::nuv_colorWithHexString("ffffff"));
        jysLable_->layer()->setCornerRadius(scaled(1));
        jysLable_->setClipsToBounds(true);
    }
    return jysLable_;
}

const std::shared_ptr<platform::ui::Label>& UQ_SSHHBTableViewCell::numLabel() {
    if (!numLabel_)
        numLabel_ = makeLabel("--", platform::TextAlignment::Left, pingFang(12),
                              skinColor("FSKLine_Detail_FQ_Title_Color_Nor"));
    return numLabel_;
}

const std::shared_ptr<platform::ui::Label>& UQ_SSHHBTableViewCell::fxjLabel() {
    if (!fxjLabel_)
        fxjLabel_ = makeLabel("--", platform::TextAlignment::Right, pingFang(17),
                              skinColor("HangQing_NationalDebt_StockName_Color"));
    return fxjLabel_;
}

const std::shared_ptr<platform::ui::Label>& UQ_SSHHBTableViewCell::ssrLabel() {
    if (!ssrLabel_)
        ssrLabel_ = makeLabel("--", platform::TextAlignment::Right, pingFang(12),
                              skinColor("HangQing_NationalDebt_StockName_Color"));
    return ssrLabel_;
}

const std::shared_ptr<platform::ui::Label>& UQ_SSHHBTableViewCell::sssrzdfLabel() {
    if (!sssrzdfLabel_)
        sssrzdfLabel_ = makeLabel("--", platform::TextAlignment::Right, pingFang(17),
                                  skinColor("HangQing_NationalDebt_StockName_Color"));
    return sssrzdfLabel_;
}
