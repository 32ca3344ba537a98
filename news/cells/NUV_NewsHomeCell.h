#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

// A headline-only row: two lines of title over a thin grey line; its height follows the title.
class NUV_NewsHomeCell : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsHomeCell, NUV_BaseNewsListCell)

public:
    ~NUV_NewsHomeCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::View>& bottomLine();
    // The row stands on a dark background (news_cell_layout::applyTitleColor). Set before setupWithModel.
    bool balckGroundMode = false;

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;

    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;

protected:
    NUV_NewsHomeCell();

private:
    double titleHeight(double rowWidth) const;

    std::shared_ptr<platform::ui::View> bottomLine_;
};
