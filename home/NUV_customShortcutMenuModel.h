#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <optional>

// One tile of the custom shortcut-menu editor: a function entry of the shortcut-menu store and how its name looks.
class NUV_customShortcutMenuModel : public platform::Object {
    APP_OBJECT(NUV_customShortcutMenuModel, platform::Object)
public:
    std::optional<platform::Font> font;
    std::optional<platform::Color> color;
    std::optional<platform::Color> backColor;
    platform::Value funDic;

protected:
    NUV_customShortcutMenuModel() = default;
};
