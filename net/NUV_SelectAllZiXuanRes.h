#pragma once

#include "net/ZiXuanCloudRes.h"

#include <optional>
#include <string>

// The cloud watch-list's answer to a select (5, 4); a refusal's errMsg says why; favors
// is the user's cloud list as "market:code" items joined by ",", oldest first.
class NUV_SelectAllZiXuanRes : public ZiXuanCloudRes {
    APP_OBJECT(NUV_SelectAllZiXuanRes, ZiXuanCloudRes)
public:
    std::optional<std::string> favors;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_SelectAllZiXuanRes() = default;
};
