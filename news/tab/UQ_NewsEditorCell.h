#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Label;
class Switch;
} // namespace platform::ui
class UQ_NewsEditorModel;

// A row of the channel editor: the drag handle, the channel's name and description, and the switch of an
// optional channel. A fixed channel shows no switch; a channel switched off shows no handle.
class UQ_NewsEditorCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_NewsEditorCell, platform::ui::TableViewCell)
public:
    static constexpr double kRowHeight = 73;

    std::shared_ptr<platform::ui::Button> dragBtn;
    std::shared_ptr<platform::ui::Label> titleLa;
    std::shared_ptr<platform::ui::Label> contentLa;
    std::shared_ptr<platform::ui::Switch> selectedSW;
    std::shared_ptr<platform::ui::View> bottomView;
    // The switch's new state.
    std::function<void(bool)> block;

    void setEditorModel(const std::shared_ptr<UQ_NewsEditorModel>& model);
    void selectedSWAction(platform::ui::Switch& sender);

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;

protected:
    UQ_NewsEditorCell() = default;

private:
    void setContentUI();
    void setContentAutoLayout();
};
