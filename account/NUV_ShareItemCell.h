#pragma once

#include "account/NUV_ShareItem.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A target of the share panel: its icon, 40 × 40 at the top centre, and its title 5 below. Main thread only.
class NUV_ShareItemCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_ShareItemCell, platform::ui::CollectionViewCell)

public:
    static constexpr double kIconSide = 40;
    static constexpr double kTitleGap = 5;
    static constexpr double kTitleSize = 13;

    const std::shared_ptr<platform::ui::ImageView>& iconImageView();
    const std::shared_ptr<platform::ui::Label>& titleLabel();
    const NUV_ShareItem& item() const { return item_; }
    // Shows the item's icon and title, the title sized to its text.
    void setItem(const NUV_ShareItem& item);

    void layoutSubviews() override;

protected:
    NUV_ShareItemCell() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    NUV_ShareItem item_;
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
};
