#include "stock_detail/StockToolBarKind.h"

std::vector<int64_t> getStockInfoToolBarTagArray(const StockToolBarKind& kind) {
    if (kind.bIndexType) return {8, 10};
    const bool margin = kind.bRZRQStatus && kind.bTypeRZRQ;
    const int64_t buy = margin ? 6 : 1;
    std::vector<int64_t> tags{buy, buy + 1, 3, 8};
    if (!kind.bIndexType_HGT && !kind.bIndexType_SGT) tags.push_back(10);
    if (margin) tags.push_back(14);
    if (kind.bTypeRZRQ) tags.insert(tags.end(), {4, 16, 5, 19, 20});
    return tags;
}
