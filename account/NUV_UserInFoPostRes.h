#pragma once

#include "account/ProfileStatusRes.h"

// The answer to a profile update (5, 16): status, message and the record of "result".
class NUV_UserInFoPostRes : public UserInfoRes {
    APP_OBJECT(NUV_UserInFoPostRes, UserInfoRes)

protected:
    NUV_UserInFoPostRes() = default;
};
