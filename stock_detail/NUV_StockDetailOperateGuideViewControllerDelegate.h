#pragma once

// Told when the detail screen's guide screen has closed.
class NUV_StockDetailOperateGuideViewControllerDelegate {
public:
    virtual ~NUV_StockDetailOperateGuideViewControllerDelegate() = default;
    virtual void StockDetailOperateGuideViewDismiss() {}
};
