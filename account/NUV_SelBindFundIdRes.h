#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The user service's answer to the bound-account query (5, 9): errCode "0" when it was accepted, else errMsg says
// why; bacc is the fund account bound to the device, phone_num the number that bound it.
class NUV_SelBindFundIdRes : public AccountRes {
    APP_OBJECT(NUV_SelBindFundIdRes, AccountRes)
public:
    std::optional<std::string> bacc;
    std::optional<std::string> phone_num;

protected:
    NUV_SelBindFundIdRes() = default;
    void unpackBodyFields(const platform::Value& body) override;
};
