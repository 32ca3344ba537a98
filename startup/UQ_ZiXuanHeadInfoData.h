#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// The advert at the top of the watch-list ("topAdInfo" of the init-login reply).
class UQ_ZiXuanHeadInfoData : public platform::Object {
    APP_OBJECT(UQ_ZiXuanHeadInfoData, platform::Object)
public:
    std::optional<std::string> title;
    std::optional<std::string> functionCode;
    std::optional<std::string> srcUrl;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
    int64_t adInfoID = 0;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    UQ_ZiXuanHeadInfoData() = default;
};
