#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A row of the system settings' station list, built in code: a selection mark, the station's name and its speed,
// laid out by the row height with lengths scaled to the screen width. Main thread only.
class NUV_StationTableCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_StationTableCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kUnselectedImage = "cellButtImg_nol.png";
    static constexpr const char* kSelectedImage = "cellButtImg_sel.png";

    // Shows the selected or the not-selected mark.
    bool bSelectCell() const { return bSelectCell_; }
    void setBSelectCell(bool selected);
    // Lays the cell out for the row height.
    double fCellHeight() const { return fCellHeight_; }
    void setFCellHeight(double height);

    std::shared_ptr<platform::ui::ImageView> selectImg;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> speedLabel;
    platform::IndexPath cellIndexPath;

protected:
    NUV_StationTableCell() = default;
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

private:
    bool bSelectCell_ = false;
    double fCellHeight_ = 0;
};
