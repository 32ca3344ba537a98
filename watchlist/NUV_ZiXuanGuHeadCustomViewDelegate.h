#pragma once

#include <cstdint>

// Taps on the watch-list's two header items: 0 the watch-list news, 1 the user's assets.
class NUV_ZiXuanGuHeadCustomViewDelegate {
public:
    virtual ~NUV_ZiXuanGuHeadCustomViewDelegate() = default;
    virtual void NUV_ZiXuanGuHeadCustomViewDidSelected(int64_t index) = 0;
};
