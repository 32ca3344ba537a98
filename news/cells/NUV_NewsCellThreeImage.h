#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

namespace platform::ui {
class ImageView;
}

// A row of one title line over three pictures side by side, with the source as a red tag and the time below.
class NUV_NewsCellThreeImage : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsCellThreeImage, NUV_BaseNewsListCell)

public:
    ~NUV_NewsCellThreeImage() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::View>& imageContentView();
    const std::shared_ptr<platform::ui::ImageView>& imageView1();
    const std::shared_ptr<platform::ui::ImageView>& imageView2();
    const std::shared_ptr<platform::ui::ImageView>& imageView3();

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void layoutSubviews() override;

protected:
    NUV_NewsCellThreeImage();

private:
    std::shared_ptr<platform::ui::View> imageContentView_;
    std::shared_ptr<platform::ui::ImageView> imageViews_[3];
};
