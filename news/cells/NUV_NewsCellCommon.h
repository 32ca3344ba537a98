#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

// The standard text row: a headline of up to two lines, the time under it at the right and a separator along the
// bottom; its height follows the headline.
class NUV_NewsCellCommon : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsCellCommon, NUV_BaseNewsListCell)

public:
    ~NUV_NewsCellCommon() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // The separator; made on first access.
    const std::shared_ptr<platform::ui::View>& bottomView();
    // The row stands on a dark background (news_cell_layout::applyTitleColor). Set before setupWithModel.
    bool balckGroundMode = false;

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void sourceIsHide(bool hide);

    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;

protected:
    NUV_NewsCellCommon();

private:
    void buildUI();
    platform::Size titleSize(double rowWidth) const;

    std::shared_ptr<platform::ui::View> bottomView_;
};
