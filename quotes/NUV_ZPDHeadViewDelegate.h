#pragma once

#include <cstdint>

// Taps on the rising / unchanged / falling head view; both optional, asked through responds...() first.
class NUV_ZPDHeadViewDelegate {
public:
    virtual ~NUV_ZPDHeadViewDelegate() = default;
    virtual bool respondsToRightViewDidSelected() const { return false; }
    virtual void NUV_ZPDHeadViewRightViewDidSelected(int64_t /*index*/) {}
    virtual bool respondsToLeftViewDidSelected() const { return false; }
    virtual void NUV_ZPDHeadViewLeftViewDidSelected() {}
};
