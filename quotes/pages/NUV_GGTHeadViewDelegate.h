#pragma once

#include <cstdint>

// Taps on an item of the quota head view, by the item's index.
class NUV_GGTHeadViewDelegate {
public:
    virtual ~NUV_GGTHeadViewDelegate() = default;
    virtual void NUV_GGTHeadViewDidSelected(int64_t index) = 0;
};
