#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
class TableView;
} // namespace platform::ui

// A message as a row of its title (up to two lines) and its time at the right, dimmed once read. Main thread only.
class NUV_MessageCenterCell_Title_Time : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_MessageCenterCell_Title_Time, platform::ui::TableViewCell)
public:
    static constexpr const char* kReuseIdentifier = "messageCenterCell";

    // A cell of the table to reuse, or a new one of the subtitle style; the height given is the one the labels of
    // cells made from then on take.
    static std::shared_ptr<NUV_MessageCenterCell_Title_Time> cellWithTableView(platform::ui::TableView& tableView,
                                                                               double cellHeight);

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void setUpUI();

    void setCellDataWithMsgTitle(const std::string& title, const std::string& time);
    void setMsgRead(bool read);

    std::shared_ptr<platform::ui::Label> msgTitleLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;

protected:
    NUV_MessageCenterCell_Title_Time() = default;

private:
    // The labels' height, shared by the class.
    static double cellHeight_;
};
