#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextFieldDelegate.h"

#include <functional>
#include <string>

namespace platform::ui {
class Label;
class Switch;
class TextField;
} // namespace platform::ui

// A site type's row of the super-user screen: the module's name, the address field and the "自动选择" switch.
// The field can be edited exactly while the switch is off. Main thread only.
class NUV_SuperUserStationCell : public platform::ui::TableViewCell, public platform::ui::TextFieldDelegate {
    APP_OBJECT(NUV_SuperUserStationCell, platform::ui::TableViewCell)

public:
    void layoutSubviews() override;
    void createControl();

    // Enables the field exactly when the switch is off, then tells switchValueChangeBlock.
    void switchControlAction(platform::ui::Switch& sender);
    bool textFieldShouldReturn(platform::ui::TextField& textField) override;

    std::string labelString() const;
    void setLabelString(const std::string& text);
    std::string textFiledString() const;
    void setTextFiledString(const std::string& text);
    bool bSwitchOn() const;
    // Also runs switchControlAction.
    void setBSwitchOn(bool on);
    bool bTextFiledEditable() const;
    void setBTextFiledEditable(bool editable);

    std::shared_ptr<platform::ui::Label> label;
    std::shared_ptr<platform::ui::TextField> textField;
    std::shared_ptr<platform::ui::Switch> switchControl;
    std::function<void(bool on)> switchValueChangeBlock;
    // Hears every edit of the field, so the screen keeps what was typed even when the row scrolls away.
    std::function<void(const std::string& text)> textValueChangeBlock;

protected:
    NUV_SuperUserStationCell() = default;
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

private:
    void textFieldChanged(platform::ui::TextField& sender);
};
