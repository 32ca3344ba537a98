#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

// One entry of the shortcut-menu editor: its configuration entry and where it stands. Chosen entries show the close
// badge and shake; the others show the add badge.
class TavShortcutMenuCellModel : public platform::Object {
    APP_OBJECT(TavShortcutMenuCellModel, platform::Object)
public:
    bool selected = false;
    // A tap may not take the entry out of the chosen ones; nothing in the editor sets it.
    bool resident = false;
    bool showAdd = false;
    platform::Value infoDic;

protected:
    TavShortcutMenuCellModel() = default;
};
