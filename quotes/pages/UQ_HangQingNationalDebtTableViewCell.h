#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}

// A reverse-repo row: the repo's name over its code, then its annual yield, the daily income per 10,000 and the
// income of one trading unit. The owner sets the texts, colours and fonts, then lays the cell out with
// reloadCollectionViewCell. Main thread only.
class UQ_HangQingNationalDebtTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_HangQingNationalDebtTableViewCell, platform::ui::TableViewCell)

public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    // Lays the labels out for the screen width and fills them from the properties.
    void reloadCollectionViewCell();

    std::optional<std::string> nameKind;
    std::optional<platform::Color> nameKindColor;
    std::optional<platform::Font> nameKindFont;
    std::optional<std::string> code;
    std::optional<platform::Color> codeTextColor;
    std::optional<platform::Font> codeTextFont;
    std::optional<std::string> incomeRate;
    std::optional<platform::Color> incomeRateTextColor;
    std::optional<platform::Font> incomeRateTextFont;
    std::optional<std::string> incomeWan;
    std::optional<platform::Color> incomeWanTextColor;
    std::optional<platform::Font> incomeWanTextFont;
    std::optional<std::string> income;
    std::optional<platform::Color> incomeTextColor;
    std::optional<platform::Font> incomeTextFont;

    const std::shared_ptr<platform::ui::Label>& nameKindLabel() const { return nameKindLabel_; }
    const std::shared_ptr<platform::ui::Label>& codeLabel() const { return codeLabel_; }
    const std::shared_ptr<platform::ui::Label>& incomeRateLabel() const { return incomeRateLabel_; }
    const std::shared_ptr<platform::ui::Label>& incomeWanLabel() const { return incomeWanLabel_; }
    const std::shared_ptr<platform::ui::Label>& incomeLabel() const { return incomeLabel_; }

protected:
    UQ_HangQingNationalDebtTableViewCell() = default;

private:
    std::shared_ptr<platform::ui::Label> nameKindLabel_;
    std::shared_ptr<platform::ui::Label> codeLabel_;
    std::shared_ptr<platform::ui::Label> incomeRateLabel_;
    std::shared_ptr<platform::ui::Label> incomeWanLabel_;
    std::shared_ptr<platform::ui::Label> incomeLabel_;
};
