#pragma once

#include "net/ZiXuanCloudRes.h"

// The cloud watch-list's answer to an add (5, 6); a refusal's errMsg says why.
class NUV_AddZiXuanRes : public ZiXuanCloudRes {
    APP_OBJECT(NUV_AddZiXuanRes, ZiXuanCloudRes)
protected:
    NUV_AddZiXuanRes() = default;
};
