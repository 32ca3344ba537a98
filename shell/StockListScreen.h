#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the router sets on a ranking list it opens by class name (the reverse-repo list for its activity target):
// market, product type, sort field and direction, first page and sector code, before the list is pushed.
class StockListScreen {
public:
    virtual ~StockListScreen() = default;
    virtual void setStockListData(int64_t marketId, int64_t productType, int64_t sortType, int64_t sortDirection,
                                  int64_t beginPage, const std::optional<std::string>& boardCode) = 0;
};
