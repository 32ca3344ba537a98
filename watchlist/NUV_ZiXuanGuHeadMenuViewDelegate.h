#pragma once

#include <cstdint>

// Taps on the three-part watch-list header: 0 the left card, 1 the middle card, 2 the top item, 3 the bottom item.
// Optional: sent only when respondsToDidSelected() answers true.
class NUV_ZiXuanGuHeadMenuViewDelegate {
public:
    virtual ~NUV_ZiXuanGuHeadMenuViewDelegate() = default;
    virtual bool respondsToDidSelected() const { return false; }
    virtual void NUV_ZiXuanGuHeadMenuViewDidSelected(int64_t /*index*/) {}
};
