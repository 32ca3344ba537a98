#pragma once

// The host of the quote-field panel: told after each tap whether the panel has just expanded (YES) or collapsed.
class NUV_StockInformationViewDelegate {
public:
    virtual ~NUV_StockInformationViewDelegate() = default;
    virtual void NUV_StockInformationViewDidClick(bool expanded) = 0;
};
