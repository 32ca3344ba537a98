#pragma once

#include <cstdint>

// Taps on the index strip's tiles, by tile position from 0.
class NUV_ZhiShuHeadMenuViewDelegate {
public:
    virtual ~NUV_ZhiShuHeadMenuViewDelegate() = default;
    virtual void NUV_ZhiShuHeadMenuViewDidSelected(int64_t index) = 0;
};
