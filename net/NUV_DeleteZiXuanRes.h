#pragma once

#include "net/ZiXuanCloudRes.h"

// The cloud watch-list's answer to a delete (5, 7); a refusal's errMsg says why.
class NUV_DeleteZiXuanRes : public ZiXuanCloudRes {
    APP_OBJECT(NUV_DeleteZiXuanRes, ZiXuanCloudRes)
protected:
    NUV_DeleteZiXuanRes() = default;
};
