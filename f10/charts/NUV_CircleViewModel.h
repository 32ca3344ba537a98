#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <optional>
#include <string>

// One item of the ring chart: its amount, name and colours.
class NUV_CircleViewModel : public platform::Object {
    APP_OBJECT(NUV_CircleViewModel, platform::Object)
public:
    std::optional<std::string> name;
    double fValue = 0;
    platform::Color primaryColor = platform::Color::blackColor();   // segment, leader line, percentage
    platform::Color secondaryColor = platform::Color::whiteColor(); // name
    platform::Font nameFont = platform::Font::systemFont(16);       // the percentage
    platform::Font valueFont = platform::Font::systemFont(11);      // the name

protected:
    NUV_CircleViewModel() = default;
    void init() {}
};
