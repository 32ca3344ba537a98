/*
 * Makes a row of a caption, a text field and a switch, where the switch decides whether the field
 * can be edited: on locks it, off opens it. A flip by the user and a call of setBSwitchOn both go
 * through switchControlAction, which keeps the two controls in step. Changes leave the cell
 * through two optional blocks, one for the text and one for the switch.
 */
#include "startup/stations/NUV_SuperUserStationCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

using platform::Color;
using platform::Rect;

void NUV_SuperUserStationCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                             const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    createControl();
}

void NUV_SuperUserStationCell::createControl() {
    // The label doubles as the sign that the controls exist; a second call would otherwise stack
    // another set on the content view.
    if (label) return;
    label = platform::ui::Label::create(Rect{});
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTextColor(Color::blackColor());
    label->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(label);

    auto self = sharedAs<NUV_SuperUserStationCell>();
    textField = platform::ui::TextField::create(Rect{});
    textField->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(self));
    textField->setReturnKeyType(platform::ui::ReturnKeyType::Done);
    textField->setBorderStyle(platform::ui::TextBorderStyle::RoundedRect);
    // Matches the switch, which starts on below without going through switchControlAction.
    textField->setEnabled(false);
    textField->addTarget(self, &NUV_SuperUserStationCell::textFieldChanged, platform::ui::ControlEventEditingChanged);
    contentView()->addSubview(textField);

    switchControl = platform::ui::Switch::create(Rect{});
    switchControl->setOn(true);
    switchControl->addTarget(self, &NUV_SuperUserStationCell::switchControlAction,
                             platform::ui::ControlEventValueChanged);
    contentView()->addSubview(switchControl);
}

void NUV_SuperUserStationCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double W = bounds().size.width, H = bounds().size.height;
    label->setFrame(Rect{5, (H - 40) / 2, W / 6, 40});
    // With W = 360 the field runs from 60 to 276 and the switch starts at 298, so the two do not
    // touch.
    textField->setFrame(Rect{W / 6, (H - 40) / 2, W * 3 / 5, 40});
    switchControl->setFrame(Rect{W * 4 / 5 + 10, (H - 28) / 2, W / 5, 40});
}

void NUV_SuperUserStationCell::switchControlAction(platform::ui::Switch& sender) {
    // Done before the block is called, so the block already finds the field in its new state.
    textField->setEnabled(!sender.on());
    if (switchValueChangeBlock) switchValueChangeBlock(sender.on());
}

bool NUV_SuperUserStationCell::textFieldShouldReturn(platform::ui::TextField& field) {
    field.endEditing(true);
    return true;
}

void NUV_SuperUserStationCell::textFieldChanged(platform::ui::TextField& sender) {
    if (textValueChangeBlock) textValueChangeBlock(sender.text());
}

std::string NUV_SuperUserStationCell::labelString() const { return label->text(); }
void NUV_SuperUserStationCell::setLabelString(const std::string& text) { label->setText(text); }
std::string NUV_SuperUserStationCell::textFiledString() const { return textField->text(); }
void NUV_SuperUserStationCell::setTextFiledString(const std::string& text) { textField->setText(text); }
bool NUV_SuperUserStationCell::bSwitchOn() const { return switchControl->on(); }

void NUV_SuperUserStationCell::setBSwitchOn(bool on) {
    switchControl->setOn(on);
    // Runs the handler directly so that the field follows. This also calls switchValueChangeBlock,
    // so a block that itself calls setBSwitchOn would never return.
    switchControlAction(*switchControl);
}

bool NUV_SuperUserStationCell::bTextFiledEditable() const { return textField->enabled(); }
// Holds only until the next switch change, which sets the field from the switch again.
void NUV_SuperUserStationCell::setBTextFiledEditable(bool editable) { textField->setEnabled(editable); }
