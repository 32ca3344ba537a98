#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

#include "platform/core/Date.h"

// A row of the outside feed's lists: the cleaned summary as title (two lines at most), the category as source,
// the publication time relative to now. It draws from the row model the screen makes and keeps no item.
class TavGAOTimeListCell : public NUV_BaseNewsListCell {
    APP_OBJECT(TavGAOTimeListCell, NUV_BaseNewsListCell)

public:
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void buildUI();
    void setttingViewAtuoLayout();
    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    // Today's time as whole hours ago, else whole minutes ago, else "just now".
    static std::string getTodayTimeStrNumberHoursOrMinuteAgo(platform::Date date);
    void layoutSubviews() override;

protected:
    TavGAOTimeListCell() = default;
};
