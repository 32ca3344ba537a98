#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A built-in avatar of the avatar picker: its image filling the cell, the key it shows, and a title label (empty;
// the picker shows the picture only). Main thread only.
class TavAvatarViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(TavAvatarViewCell, platform::ui::CollectionViewCell)

public:
    std::shared_ptr<platform::ui::ImageView> avatarView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::string avatarKey;

    void layoutSubviews() override;

protected:
    TavAvatarViewCell() = default;
    void initWithFrame(const platform::Rect& frame) override;
};
