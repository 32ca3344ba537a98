#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

// One item of the home page's rolling news: the time above, the title (markup removed) below it; an important
// unread item has a red title.
class UQ_HomeRollNewsCell : public NUV_BaseNewsListCell {
    APP_OBJECT(UQ_HomeRollNewsCell, NUV_BaseNewsListCell)

public:
    ~UQ_HomeRollNewsCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // The skin styling, again at every set-up so that a skin change shows with the next item.
    void updateUI();
    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void layoutSubviews() override;

protected:
    UQ_HomeRollNewsCell();
};
