#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Label;
class TableView;
} // namespace platform::ui

// A row of the broker's station and environment lists: a check box, a name and, on its right, the connection
// value. Selecting the cell selects its check box with it. Main thread only.
class TavSiteInfoCell : public platform::ui::TableViewCell {
    APP_OBJECT(TavSiteInfoCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kUnselectedImage = "checkbox_unselect";
    static constexpr const char* kSelectedImage = "checkbox_selected";

    void setSelected(bool selected, bool animated) override;
    // Selects the cell (and its row in the table, which re-applies its own selection at every layout) exactly
    // when it shows the chosen entry.
    static void markChosen(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                           const platform::IndexPath& indexPath, bool chosen);
    void layoutSubviews() override;

    std::shared_ptr<platform::ui::Button> checkboxButton;
    std::shared_ptr<platform::ui::Label> siteNameLabel;
    std::shared_ptr<platform::ui::Label> connectInfoLabel;

protected:
    TavSiteInfoCell() = default;
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
};
