#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

// Title (two lines), a description of up to five lines and the time, in one block inset from the row's edges.
class UQ_NewsCPDescripCell : public NUV_BaseNewsListCell {
    APP_OBJECT(UQ_NewsCPDescripCell, NUV_BaseNewsListCell)

public:
    ~UQ_NewsCPDescripCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::View>& contentDescripView();

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void layoutSubviews() override;

protected:
    UQ_NewsCPDescripCell();

private:
    std::shared_ptr<platform::ui::View> contentDescripView_;
};
