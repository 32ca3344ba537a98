#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// A notice of the init-login reply: a rolling notice (funcType "0") or the activity pop-up ("1").
class NUV_NoticeData : public platform::Object {
    APP_OBJECT(NUV_NoticeData, platform::Object)
public:
    std::optional<std::string> content;
    std::optional<std::string> priority;
    std::optional<std::string> validTime;
    std::optional<std::string> type;
    std::optional<std::string> title;
    std::optional<std::string> cpId;
    std::optional<std::string> imageUrl;
    std::optional<std::string> srcUrl;
    std::optional<std::string> userType;
    std::optional<std::string> funcType;
    std::optional<std::string> functionCode;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_NoticeData() = default;
};
