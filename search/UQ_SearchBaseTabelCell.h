#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class UQ_SearchBaseTabelCellAssignable;
class UQ_SearchBaseTabelCellDelegate;

// A result row of the search base screen: a framed type mark, name, code in brackets and a button that adds or
// removes the stock. The row reports its button with its flag and leaves the flag to its owner. Main thread only.
class UQ_SearchBaseTabelCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_SearchBaseTabelCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kReuseIdentifier = "UQ_SearchBaseTabelCell";

    void layoutSubviews() override;
    void configData(const UQ_SearchBaseTabelCellAssignable& row);
    bool bZiXuan() const { return bZiXuan_; }
    // The remove image when on the watch-list, else the add image.
    void setBZiXuan(bool bZiXuan);
    const platform::Color& markTextColor() const { return markTextColor_; }
    // The mark's text and border.
    void setMarkTextColor(const platform::Color& color);
    void editBtnClick(platform::ui::Button& sender);

    std::weak_ptr<UQ_SearchBaseTabelCellDelegate> delegate;
    platform::IndexPath indexPath;
    std::shared_ptr<platform::ui::Label> markLabel;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> codeLabel;
    std::shared_ptr<platform::ui::Button> editBtn;

protected:
    UQ_SearchBaseTabelCell() = default;
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

private:
    void setup();

    platform::Color markTextColor_ = platform::Color::rgba(0.1098, 0.4118, 0.7725);
    bool bZiXuan_ = false;
};
