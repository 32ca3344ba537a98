#pragma once

#include <cstdint>
#include <memory>

class NUV_XGSXListData;

// What the new-stock list view tells its page: the pulls and the taps on its rows.
class UQ_NewStockNewsViewDelegate {
public:
    virtual ~UQ_NewStockNewsViewDelegate() = default;
    virtual void startPullDownRefreshAction(int64_t type) = 0;
    virtual void startPullUpRefreshAction(int64_t type) = 0;
    virtual void clickSGXQButtonAction(const std::shared_ptr<NUV_XGSXListData>& row) = 0;
    virtual void clickHQButtonAction(const std::shared_ptr<NUV_XGSXListData>& row) = 0;
};
