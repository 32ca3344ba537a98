#pragma once

#include "home/TavShortcutMenuModel.h"

// One item of the service shortcut grid. The grid reads only the four properties it shares with the home page's
// shortcut items ("title", "content" and "functionCode" of `funDic`, `font`, `color`, `bClip`), so items of either
// kind fill it.
class TavServiceShortMenuModel : public TavShortcutMenuModel {
    APP_OBJECT(TavServiceShortMenuModel, TavShortcutMenuModel)
protected:
    TavServiceShortMenuModel() = default;
};
