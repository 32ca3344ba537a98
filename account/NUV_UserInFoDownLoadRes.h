#pragma once

#include "account/ProfileStatusRes.h"

// The personal centre's record of a user (5, 17): status, message and the record of "result".
class NUV_UserInFoDownLoadRes : public UserInfoRes {
    APP_OBJECT(NUV_UserInFoDownLoadRes, UserInfoRes)

protected:
    NUV_UserInFoDownLoadRes() = default;
};
