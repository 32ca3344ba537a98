#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The user service's answer to a fund-account binding (5, 8): errCode "0" when it was accepted, else errMsg says why.
class NUV_BindFundIdRes : public NUV_BaseRes {
    APP_OBJECT(NUV_BindFundIdRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_BindFundIdRes() = default;
};
