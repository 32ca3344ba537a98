#pragma once

#include "platform/ui/TableViewCell.h"

// The base of the app's own cells: setUp builds a cell's views once it is initialised, update refreshes them
// from data. Both do nothing here.
class NUV_BaseTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_BaseTableViewCell, platform::ui::TableViewCell)

public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    virtual void setUp() {}
    virtual void update() {}

protected:
    NUV_BaseTableViewCell() = default;
};
