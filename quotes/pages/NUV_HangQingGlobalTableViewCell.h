#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
class View;
} // namespace platform::ui
class UQ_SkinCollector;

// A world index row: flag, name, latest value and change percentage over a hairline. The owner sets the values and
// marks the cell for layout; the layout pass places the subviews and fills them. Main thread only.
class NUV_HangQingGlobalTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_HangQingGlobalTableViewCell, platform::ui::TableViewCell)

public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;

    std::shared_ptr<platform::Image> image;
    std::optional<std::string> name;
    std::shared_ptr<UQ_SkinCollector> nameTextColor;
    std::optional<platform::Font> nameTextFont;
    // Latest value.
    std::optional<std::string> xianjia;
    std::shared_ptr<UQ_SkinCollector> xianjiaTextColor;
    std::optional<platform::Font> xianjiaTextFont;
    // Change percentage.
    std::optional<std::string> zhangfu;
    std::shared_ptr<UQ_SkinCollector> zhangfuTextColor;
    std::optional<platform::Font> zhangfuTextFont;

    const std::shared_ptr<platform::ui::ImageView>& flagImageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::Label>& label_Name() const { return label_Name_; }
    const std::shared_ptr<platform::ui::Label>& label_xianjian() const { return label_xianjian_; }
    const std::shared_ptr<platform::ui::Label>& label_zhangfu() const { return label_zhangfu_; }
    const std::shared_ptr<platform::ui::View>& view_bottomLine() const { return view_bottomLine_; }

protected:
    NUV_HangQingGlobalTableViewCell() = default;

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> label_Name_;
    std::shared_ptr<platform::ui::Label> label_xianjian_;
    std::shared_ptr<platform::ui::Label> label_zhangfu_;
    std::shared_ptr<platform::ui::View> view_bottomLine_;
};
