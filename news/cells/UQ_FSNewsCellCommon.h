#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

#include "platform/graphics/Color.h"

// The news row of the stock page's information tabs: the title on the left, the time in a 70-point column at the
// right, a separator between their outer edges. Fonts grow with the screen from 375 points up.
class UQ_FSNewsCellCommon : public NUV_BaseNewsListCell {
    APP_OBJECT(UQ_FSNewsCellCommon, NUV_BaseNewsListCell)

public:
    ~UQ_FSNewsCellCommon() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::View>& bottomView();
    // The time colour of the next set-ups, until another is given; none: the base's.
    std::optional<platform::Color> timeLabColor;
    void setTimeLabColor(const std::optional<platform::Color>& color) { timeLabColor = color; }

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void sourceIsHide(bool hide);
    void layoutSubviews() override;

protected:
    UQ_FSNewsCellCommon();

private:
    std::shared_ptr<platform::ui::View> bottomView_;
};
