#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class NUV_SearchTabelViewCellDelegata;

// A row of the ordinary stock search: name, an optional stock-type mark, code, and a button that adds the stock to
// the watch-list or shows that it is there (tapping it then reports the removal). The row only reports the taps;
// the owner changes the watch-list. The owner sets the properties, then calls reloadCellData. Main thread only.
class NUV_SearchTabelViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_SearchTabelViewCell, platform::ui::TableViewCell)

public:
    // Frames and images from the properties; the buttons are hidden in the trade search (keyboard type 1).
    void reloadCellData();
    void layoutSubviews() override;

    void addButtonClick(platform::ui::Button& sender);
    // Acts for the add button only: the remove button's taps arrive here too and are ignored.
    void buttonAction(platform::ui::Button& sender);
    void addZiXuanStock();
    void deleteZiXuanStock();

    std::weak_ptr<NUV_SearchTabelViewCellDelegata> cellDelegate;
    int32_t keyBoardType = 0;
    platform::IndexPath indexPath;
    double fCell_Height = 0;
    std::string nameString;
    std::string codeString;
    bool bAdded = false;
    std::optional<std::string> stockLXBS;

    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::Label>& codeLabel() const { return codeLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& markImageView() const { return markImageView_; }
    const std::shared_ptr<platform::ui::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<platform::ui::Button>& removeButton() const { return removeButton_; }

protected:
    NUV_SearchTabelViewCell() = default;
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

private:
    // The buttons at the right edge of the screen, centred in the row's current height.
    void placeButtons();

    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> codeLabel_;
    std::shared_ptr<platform::ui::ImageView> markImageView_;
    std::shared_ptr<platform::ui::Button> addButton_;
    std::shared_ptr<platform::ui::Button> removeButton_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};
