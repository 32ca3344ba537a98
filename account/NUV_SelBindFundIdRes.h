#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The user service's answer to the bound-account query (5, 9): errCode "0" when it was accepted, else errMsg says
// why; bacc is the fund account bound to the device.
class NUV_SelBindFundIdRes : public NUV_BaseRes {
    APP_OBJECT(NUV_SelBindFundIdRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;
    std::optional<std::string> bacc;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_SelBindFundIdRes() = default;
};
