#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}

// The row after the search base screen's history that clears it: "清除搜索记录" across the row. Main thread only.
class UQ_SearchClearHistoryCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_SearchClearHistoryCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kReuseIdentifier = "UQ_SearchClearHistoryCell";
    static constexpr const char* kTitle = "清除搜索记录";

    std::shared_ptr<platform::ui::Label> clearLable;

protected:
    UQ_SearchClearHistoryCell() = default;
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
};
