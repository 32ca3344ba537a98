#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Label;
} // namespace platform::ui
class NUV_ChooseButton;

// A row of the watch-list editors: the views the editor made for it, set again for each row shown.
class ZiXuanEditorCell : public platform::ui::TableViewCell {
    APP_OBJECT(ZiXuanEditorCell, platform::ui::TableViewCell)

public:
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> markLabel;
    std::shared_ptr<platform::ui::Label> codeLabel;
    // The check box of the editor that deletes chosen rows; null in the others.
    std::shared_ptr<NUV_ChooseButton> chooseButton;

protected:
    ZiXuanEditorCell() = default;
    using platform::ui::TableViewCell::init;
};
