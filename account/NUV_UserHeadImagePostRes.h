#pragma once

#include "account/ProfileStatusRes.h"

// The answer to an avatar upload (5, 18): status and message.
class NUV_UserHeadImagePostRes : public ProfileStatusRes {
    APP_OBJECT(NUV_UserHeadImagePostRes, ProfileStatusRes)

protected:
    NUV_UserHeadImagePostRes() = default;
};
