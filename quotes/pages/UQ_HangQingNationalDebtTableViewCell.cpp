#include "quotes/pages/UQ_HangQingNationalDebtTableViewCell.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

namespace {

double s(double x) { return design_scale::scaled(x); }

void fill(ui::Label& label, const std::optional<std::string>& text, const std::optional<platform::Color>& color,
          const std::optional<platform::Font>& font, platform::TextAlignment alignment) {
    label.setText(text.value_or(""));
    if (color) label.setTextColor(*color);
    if (font) label.setFont(*font);
    label.setTextAlignment(alignment);
}

} // namespace

void UQ_HangQingNationalDebtTableViewCell::initWithStyle(ui::TableViewCellStyle style,
                                                         const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    for (auto* label : {&nameKindLabel_, &codeLabel_, &incomeRateLabel_, &incomeWanLabel_, &incomeLabel_}) {
        *label = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                               std::nullopt, std::nullopt);
        contentView()->addSubview(*label);
    }
}

void UQ_HangQingNationalDebtTableViewCell::reloadCollectionViewCell() {
    const double W = design_scale::screenWidth();
    const double rowHeight = s(44);
    const double half = std::floor(rowHeight / 2);
    const double K = (W - 2 * s(10) - s(50)) / 3;
    const double nameLift = s(1);
    const double codeDrop = s(2);

    const platform::Size nameSize = NUV_Manage::nuv_stringSize(nameKind, platform::Font::systemFont(16));
    nameKindLabel_->setFrame({s(10), half + nameLift - nameSize.height, nameSize.width, nameSize.height});
    fill(*nameKindLabel_, nameKind, nameKindColor, nameKindFont, platform::TextAlignment::Left);

    const platform::Size codeSize = NUV_Manage::nuv_stringSize(code, platform::Font::systemFont(10));
    codeLabel_->setFrame({s(10), half + codeDrop, codeSize.width, codeSize.height});
    fill(*codeLabel_, code, codeTextColor, codeTextFont, platform::TextAlignment::Left);

    const double x = s(50) + s(10);
    incomeRateLabel_->setFrame({x, 0, K, rowHeight});
    fill(*incomeRateLabel_, incomeRate, incomeRateTextColor, incomeRateTextFont, platform::TextAlignment::Right);
    incomeWanLabel_->setFrame({x + K, 0, K, rowHeight});
    fill(*incomeWanLabel_, incomeWan, incomeWanTextColor, incomeWanTextFont, platform::TextAlignment::Right);
    incomeLabel_->setFrame({x + 2 * K, 0, K, rowHeight});
    fill(*incomeLabel_, income, incomeTextColor, incomeTextFont, platform::TextAlignment::Right);
}
