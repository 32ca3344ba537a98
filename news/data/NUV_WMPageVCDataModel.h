#pragma once

#include "platform/core/Object.h"

#include <string>
#include <vector>

// The news tab's columns for its paging controller, one element per column in column order: the title, the list
// screen's class, and the property ("reqFunType") set to the value on the screen made for the column.
class NUV_WMPageVCDataModel : public platform::Object {
    APP_OBJECT(NUV_WMPageVCDataModel, platform::Object)
public:
    std::vector<std::string> titlesArray;
    std::vector<std::string> controllersArray;
    std::vector<std::string> keysArray;
    std::vector<std::string> valuesArray;

protected:
    NUV_WMPageVCDataModel() = default;
    void init() {}
};
