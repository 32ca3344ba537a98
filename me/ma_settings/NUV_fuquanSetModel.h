#pragma once

#include "platform/core/Object.h"

#include <string>

// One price-adjustment mode of the K-line charts: its name and whether it is the chosen one.
class NUV_fuquanSetModel : public platform::Object {
    APP_OBJECT(NUV_fuquanSetModel, platform::Object)
public:
    std::string name;
    bool isOpen = false;

protected:
    void init() {}
    void init(std::string title, bool open) {
        name = std::move(title);
        isOpen = open;
    }
};
