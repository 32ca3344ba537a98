#pragma once

#include "platform/ui/CollectionViewCell.h"

class NUV_imgLabelButton;

// A collection cell showing one icon-and-label button over its whole bounds; the user of the cell fills the
// button.
class NUV_NewsCellCaoPan : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_NewsCellCaoPan, platform::ui::CollectionViewCell)

public:
    ~NUV_NewsCellCaoPan() override;
    void initWithFrame(const platform::Rect& frame) override;

    // Made on first access, at the cell's bounds of that moment.
    const std::shared_ptr<NUV_imgLabelButton>& imgLabelButton();

protected:
    NUV_NewsCellCaoPan();

private:
    std::shared_ptr<NUV_imgLabelButton> imgLabelButton_;
};
