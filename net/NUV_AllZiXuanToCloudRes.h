#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The cloud watch-list's answer to a portfolio upload (5, 21): errCode "0" when it was accepted, else errMsg says why.
class NUV_AllZiXuanToCloudRes : public NUV_BaseRes {
    APP_OBJECT(NUV_AllZiXuanToCloudRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_AllZiXuanToCloudRes() = default;
};
