#pragma once

#include "net/ZiXuanCloudRes.h"

// The cloud watch-list's answer to a replace of the whole list (5, 5); a refusal's errMsg says why.
class NUV_UpdateAllZiXuanRes : public ZiXuanCloudRes {
    APP_OBJECT(NUV_UpdateAllZiXuanRes, ZiXuanCloudRes)
protected:
    NUV_UpdateAllZiXuanRes() = default;
};
