#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}

// The framework personal information's phone row: the caption at the left, the number at the right, and a hint about
// switching the phone that the owning screen places when it wants it shown. Main thread only.
class NUV_MePhoneCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_MePhoneCell, platform::ui::TableViewCell)

public:
    std::shared_ptr<platform::ui::Label> bindPhone;
    std::shared_ptr<platform::ui::Label> phone;
    std::shared_ptr<platform::ui::Label> message;

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

protected:
    NUV_MePhoneCell() = default;
};
