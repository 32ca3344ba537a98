#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One channel of the channel list; every value is text, the flags "0" and "1".
class UQ_NewsEditorModel : public platform::Object {
    APP_OBJECT(UQ_NewsEditorModel, platform::Object)
public:
    std::optional<std::string> titleName; // "funName"
    std::optional<std::string> contentStr;
    std::optional<std::string> funType;
    std::optional<std::string> funNum;
    std::optional<std::string> bSelected; // "0" fixed, "1" optional
    std::optional<std::string> isOpen;
    std::optional<std::string> bDrag;
    std::optional<std::string> imageName;

    static const platform::json::Fields<UQ_NewsEditorModel>& fields();

protected:
    UQ_NewsEditorModel() = default;
    void init() {}
};
