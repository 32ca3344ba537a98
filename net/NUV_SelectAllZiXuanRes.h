#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The cloud watch-list's answer to a select (5, 4): errCode "0" when it was accepted, else errMsg says why; favors
// is the user's cloud list as "market:code" items joined by ",", oldest first.
class NUV_SelectAllZiXuanRes : public NUV_BaseRes {
    APP_OBJECT(NUV_SelectAllZiXuanRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;
    std::optional<std::string> favors;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_SelectAllZiXuanRes() = default;
};
