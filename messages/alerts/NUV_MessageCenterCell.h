#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
class TableView;
} // namespace platform::ui
class BadgeCounter;

// One message type as a row: its icon with an unread badge, the type's name, its latest content under the name
// and the time at the right. Main thread only.
class NUV_MessageCenterCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_MessageCenterCell, platform::ui::TableViewCell)
public:
    static constexpr const char* kReuseIdentifier = "messageCenterCell";

    // A cell of the table to reuse, or a new one of the subtitle style.
    static std::shared_ptr<NUV_MessageCenterCell> cellWithTableView(platform::ui::TableView& tableView);
    // The icon of a message type: the type's own for "1", "2", "3" and "7", the transaction icon for any other.
    static std::string iconNameOfType(const std::string& type);

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;
    void setUpUI();

    // The icon is the named SVG of the app's resources drawn at the icon's size in its own colours.
    void setCellDataWithIconImg(const std::string& iconImg, const std::string& msgTypeName,
                                const std::string& msgContent, const std::string& time);
    void setCellDataWithIconType(const std::string& iconType, const std::string& msgTypeName,
                                 const std::string& msgContent, const std::string& time);
    void showBadge(int64_t count);
    void clearBadge();

    std::shared_ptr<platform::ui::ImageView> iconView;
    std::shared_ptr<platform::ui::Label> msgTypeLabel;
    std::shared_ptr<platform::ui::Label> msgDetailLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;
    // Made on first use, over the icon's top-right corner.
    const std::shared_ptr<BadgeCounter>& badgeView();

protected:
    NUV_MessageCenterCell() = default;

private:
    void placeSubviews();

    std::shared_ptr<BadgeCounter> badgeView_;
};
