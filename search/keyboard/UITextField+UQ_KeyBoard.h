#pragma once

namespace platform::ui {
class TextField;
}

namespace UQ_KeyBoard {

// Ends the field's editing: the field answers the accessory bar's hide button itself.
void keyboardViewEndEdit(platform::ui::TextField& self);

} // namespace UQ_KeyBoard
