/*
 * Ends a field's editing by force, without asking its delegate first.
 */
#include "search/keyboard/UITextField+UQ_KeyBoard.h"

#include "platform/ui/TextField.h"

namespace UQ_KeyBoard {

void keyboardViewEndEdit(platform::ui::TextField& self) { self.endEditing(true); }

} // namespace UQ_KeyBoard
