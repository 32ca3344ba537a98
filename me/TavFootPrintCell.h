#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Label;
}

// A row of the footprint screen: the stock on the left, the time of the visit on the right. Main thread only.
class TavFootPrintCell : public platform::ui::TableViewCell {
    APP_OBJECT(TavFootPrintCell, platform::ui::TableViewCell)
public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;

    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;

protected:
    TavFootPrintCell() = default;
};
