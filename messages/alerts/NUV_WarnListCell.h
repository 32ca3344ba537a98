#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
class TableView;
} // namespace platform::ui
class NUV_WarnOrderData;

// One price-alert condition as a row: the security's name and code, the condition in words under it, and how the
// alert is delivered at the right with its icon above. Main thread only.
class NUV_WarnListCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_WarnListCell, platform::ui::TableViewCell)
public:
    static constexpr const char* kReuseIdentifier = "warnListCell";
    static constexpr const char* kNoteIconName = "ZiXuan_WarnSet_List_Note";
    static constexpr double kNoteIconSize = 20;

    // A cell of the table to reuse, or a new one of the subtitle style.
    static std::shared_ptr<NUV_WarnListCell> cellWithTableView(platform::ui::TableView& tableView);
    // The condition in the user's language: its template with each "#" replaced by the level ("%.2f"; a change
    // ratio as a percentage); "" for a condition of no known kind or direction.
    static std::string getYuJingContent(const NUV_WarnOrderData& condition);

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;
    void setUpUI();
    void setWarnData(const std::shared_ptr<NUV_WarnOrderData>& condition);

    // The cell's view tree owns them.
    std::weak_ptr<platform::ui::Label> stockNameLabel;
    std::weak_ptr<platform::ui::Label> warnDetailLabel;
    std::weak_ptr<platform::ui::Label> noticeTypeLabel;
    std::weak_ptr<platform::ui::ImageView> iconView;

protected:
    NUV_WarnListCell() = default;

private:
    void placeSubviews();
};
