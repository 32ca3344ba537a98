#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Font.h"

#include <optional>
#include <string>

// One column of the column chart: a signed amount and its name.
class NUV_F10ZJColumnViewModel : public platform::Object {
    APP_OBJECT(NUV_F10ZJColumnViewModel, platform::Object)
public:
    std::optional<std::string> name;
    double fValue = 0;
    platform::Font nameFont = platform::Font::systemFont(13);
    platform::Font valueFont = platform::Font::systemFont(14);

protected:
    NUV_F10ZJColumnViewModel() = default;
    void init() {}
};
