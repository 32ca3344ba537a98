#pragma once

#include <cstdint>

class UQ_XGNewsMainViewController;

// The host of the new-share information block: told the block's content height and whether a further page can be
// loaded, whenever the shown tab's height changes.
class UQ_XGNewsViewHeightDelegate {
public:
    virtual ~UQ_XGNewsViewHeightDelegate() = default;
    virtual void newsViewController(UQ_XGNewsMainViewController& controller, int64_t contentHeight, bool bPullUp) = 0;
};
