#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

namespace platform::ui {
class ImageView;
}

// A row with a rounded picture on the left (from the news station's picture folder), two lines of title and the
// time; it never shows source or badge.
class NUV_NewsCellLeftImage : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsCellLeftImage, NUV_BaseNewsListCell)

public:
    ~NUV_NewsCellLeftImage() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::ImageView>& leftImageView();
    const std::shared_ptr<platform::ui::View>& rightContentView();

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void layoutSubviews() override;

protected:
    NUV_NewsCellLeftImage();

private:
    std::shared_ptr<platform::ui::ImageView> leftImageView_;
    std::shared_ptr<platform::ui::View> rightContentView_;
};
