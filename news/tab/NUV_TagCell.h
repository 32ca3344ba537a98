#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class NUV_TagModel;

// One channel of the collection-view channel editor: a rounded tag with the channel's name and, while the user may
// remove it, a delete mark at its top right corner.
class NUV_TagCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_TagCell, platform::ui::CollectionViewCell)

public:
    ~NUV_TagCell() override;
    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& deleteImageView() const { return deleteImageView_; }

    // Channels numbered above 4 take the dark colour.
    void setModel(const std::shared_ptr<NUV_TagModel>& model, bool withCloseShow);
    // The refill after a tap moved the channel: numbered above 3 dark; the mark only from number 4 on.
    void setModelWithEditor(const std::shared_ptr<NUV_TagModel>& model, bool withEditor);
    void layoutSubviews() override;

protected:
    NUV_TagCell();

private:
    void setTitleAndColour(const NUV_TagModel& model, bool dark);

    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::ImageView> deleteImageView_;
};
