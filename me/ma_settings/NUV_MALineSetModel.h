#pragma once

#include "platform/core/Object.h"

#include <string>

// One moving-average line setting of the charts: its period as text, its name and whether the line is drawn.
class NUV_MALineSetModel : public platform::Object {
    APP_OBJECT(NUV_MALineSetModel, platform::Object)
public:
    std::string MALineNum;
    std::string name;
    bool isOpen = false;

protected:
    void init() {}
    void init(std::string num, std::string title, bool open) {
        MALineNum = std::move(num);
        name = std::move(title);
        isOpen = open;
    }
};
