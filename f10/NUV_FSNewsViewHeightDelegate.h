#pragma once

#include <cstdint>

class NUV_FSNewsMainViewController;

// The host of the stock's information block: told the block's content height whenever it changes, to size the
// block and the page around it.
class NUV_FSNewsViewHeightDelegate {
public:
    virtual ~NUV_FSNewsViewHeightDelegate() = default;
    virtual void newsViewController(NUV_FSNewsMainViewController& controller, int64_t contentHeight) = 0;
};
