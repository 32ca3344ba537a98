#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

namespace platform::ui {
class ImageView;
}

// A row with its picture on the right: two lines of title, and under them the type badge, the source as a red
// tag and the time. Laid out in the row height the list gives.
class NUV_NewsRightImageCell : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsRightImageCell, NUV_BaseNewsListCell)

public:
    ~NUV_NewsRightImageCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::View>& leftContentView();
    const std::shared_ptr<platform::ui::ImageView>& rightImageView();

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void layoutSubviews() override;

protected:
    NUV_NewsRightImageCell();

private:
    std::shared_ptr<platform::ui::View> leftContentView_;
    std::shared_ptr<platform::ui::ImageView> rightImageView_;
};
