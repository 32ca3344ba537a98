#pragma once

#include <memory>

class NUV_ToolBarItem;

class NUV_StockInfoToolBarDelegate {
public:
    virtual ~NUV_StockInfoToolBarDelegate() = default;
    // The toolbar reports taps only to a delegate that answers true.
    virtual bool respondsToDidClick() const { return true; }
    virtual void NUV_StockInfoToolBarDidClick(const std::shared_ptr<NUV_ToolBarItem>& item) = 0;
};
