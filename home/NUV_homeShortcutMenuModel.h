#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <optional>

// One item of the framework home page's shortcut grid: a function entry of the shortcut-menu store and how its
// name looks. The grid's buttons use their own font; `font` is kept for the hosts.
class NUV_homeShortcutMenuModel : public platform::Object {
    APP_OBJECT(NUV_homeShortcutMenuModel, platform::Object)
public:
    platform::Value funDic;
    bool bClip = false;
    std::optional<platform::Color> color;
    std::optional<platform::Font> font;

protected:
    NUV_homeShortcutMenuModel() = default;
};
