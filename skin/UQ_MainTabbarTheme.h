#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <optional>

// The main tab bar's tint and item title attributes from the numbered skin table of the current skin type.
// A value the table lacks is left out.
class UQ_MainTabbarTheme {
public:
    UQ_MainTabbarTheme() = delete;

    static std::optional<platform::Color> tintColor();
    static platform::Font tabbarItemFont();
    static platform::TextAttributes tabbarItemNormalAttributes();
    static platform::TextAttributes tabbarItemSelectedAttributes();
};
