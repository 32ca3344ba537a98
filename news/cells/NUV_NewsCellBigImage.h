#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

namespace platform::ui {
class ImageView;
}

// A row of one title line over a picture across the row, with the source and the time below.
class NUV_NewsCellBigImage : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsCellBigImage, NUV_BaseNewsListCell)

public:
    ~NUV_NewsCellBigImage() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::ImageView>& bigImageView();

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void layoutSubviews() override;

protected:
    NUV_NewsCellBigImage();

private:
    std::shared_ptr<platform::ui::ImageView> bigImageView_;
};
