#pragma once

#include "net/ZiXuanCloudRes.h"

// The cloud watch-list's answer to a portfolio upload (5, 21); a refusal's errMsg says why.
class NUV_AllZiXuanToCloudRes : public ZiXuanCloudRes {
    APP_OBJECT(NUV_AllZiXuanToCloudRes, ZiXuanCloudRes)
protected:
    NUV_AllZiXuanToCloudRes() = default;
};
