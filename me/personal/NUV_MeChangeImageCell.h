#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The framework personal information's avatar row: the caption at the left and the round avatar at the right. Main
// thread only.
class NUV_MeChangeImageCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_MeChangeImageCell, platform::ui::TableViewCell)

public:
    std::shared_ptr<platform::ui::Label> text;
    std::shared_ptr<platform::ui::ImageView> headImage;

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

protected:
    NUV_MeChangeImageCell() = default;
};
