#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}

// A named button of the other-markets grid: one centred label over the whole cell. The owner sets the name and the
// font, then asks for a layout. Main thread only.
class NUV_HangQingOtherCollectionViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_HangQingOtherCollectionViewCell, platform::ui::CollectionViewCell)

public:
    void initWithFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;

    std::optional<std::string> name;
    std::optional<platform::Font> nameTextFont;

    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }

protected:
    NUV_HangQingOtherCollectionViewCell() = default;

private:
    std::shared_ptr<platform::ui::Label> label_;
};
