#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Label;
}

// A row of the new-share pop-up: the name with its code on the left, the issue price on the right.
class Tav_UpxgAlertMiddleCell : public platform::ui::TableViewCell {
    APP_OBJECT(Tav_UpxgAlertMiddleCell, platform::ui::TableViewCell)

public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;

    std::shared_ptr<platform::ui::Label> nameLa;
    std::shared_ptr<platform::ui::Label> priceLa;
};
