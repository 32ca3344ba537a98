#pragma once

// What the launch advert tells the launch controller: the advert was tapped, or the user skipped it. Both optional.
class UQ_InitStartAdImageViewDelegate {
public:
    virtual ~UQ_InitStartAdImageViewDelegate() = default;
    virtual void uq_clickAD() {}
    virtual void uq_jumpAD() {}
};
