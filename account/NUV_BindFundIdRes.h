#pragma once

#include "account/AccountRes.h"

// The user service's answer to a fund-account binding (5, 8): errCode "0" when it was accepted, else errMsg says why.
class NUV_BindFundIdRes : public AccountRes {
    APP_OBJECT(NUV_BindFundIdRes, AccountRes)

protected:
    NUV_BindFundIdRes() = default;
};
