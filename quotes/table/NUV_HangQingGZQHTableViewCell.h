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

// A quote row for a futures index: name over code, last price, change percent and change. The owner sets the
// texts, colours and fonts, then asks for a layout; the layout pass places the labels and fills them.
class NUV_HangQingGZQHTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_HangQingGZQHTableViewCell, platform::ui::TableViewCell)

public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;

    std::optional<std::string> name;
    std::optional<platform::Color> nameTextColor;
    std::optional<platform::Font> nameTextFont;
    std::optional<std::string> code;
    std::optional<platform::Color> codeTextColor;
    std::optional<platform::Font> codeTextFont;
    // Last price.
    std::optional<std::string> xianjia;
    std::optional<platform::Color> xianjiaTextColor;
    std::optional<platform::Font> xianjiaTextFont;
    // Change percent.
    std::optional<std::string> zhangfu;
    std::optional<platform::Color> zhangfuTextColor;
    std::optional<platform::Font> zhangfuTextFont;
    // Change.
    std::optional<std::string> zhangdie;
    std::optional<platform::Color> zhangdieTextColor;
    std::optional<platform::Font> zhangdieTextFont;

    const std::shared_ptr<platform::ui::Label>& label_Name() const { return label_Name_; }
    const std::shared_ptr<platform::ui::Label>& label_Code() const { return label_Code_; }
    const std::shared_ptr<platform::ui::Label>& label_xianjian() const { return label_xianjian_; }
    const std::shared_ptr<platform::ui::Label>& label_zhangfu() const { return label_zhangfu_; }
    const std::shared_ptr<platform::ui::Label>& label_zhangdie() const { return label_zhangdie_; }

protected:
    NUV_HangQingGZQHTableViewCell() = default;

private:
    std::shared_ptr<platform::ui::Label> label_Name_;
    std::shared_ptr<platform::ui::Label> label_Code_;
    std::shared_ptr<platform::ui::Label> label_xianjian_;
    std::shared_ptr<platform::ui::Label> label_zhangfu_;
    std::shared_ptr<platform::ui::Label> label_zhangdie_;
};
