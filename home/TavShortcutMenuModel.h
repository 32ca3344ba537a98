#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <optional>

// One button of the home page's shortcut grid: the configuration entry it stands for ("title", "imageUrl",
// "functionCode" and whatever the dispatcher reads) and how its label looks.
class TavShortcutMenuModel : public platform::Object {
    APP_OBJECT(TavShortcutMenuModel, platform::Object)
public:
    std::optional<platform::Font> font;
    std::optional<platform::Color> color;
    bool bClip = false;
    platform::Value funDic;

protected:
    TavShortcutMenuModel() = default;
};
