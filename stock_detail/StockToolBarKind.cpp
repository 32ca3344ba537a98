/*
 * Builds the list of toolbar tags by appending groups in display order to a fixed buffer, with an
 * early return for an index.
 */
#include "stock_detail/StockToolBarKind.h"

#include <cstddef>
#include <initializer_list>

std::vector<int64_t> getStockInfoToolBarTagArray(const StockToolBarKind& kind) {
    if (kind.bIndexType) return {8, 10};
    const bool margin = kind.bRZRQStatus && kind.bTypeRZRQ;
    const int64_t buy = margin ? 6 : 1;
    // At most 4 + 1 + 1 + 5 tags; filled in place and copied once.
    int64_t tags[11];
    size_t count = 0;
    auto add = [&](std::initializer_list<int64_t> more) {
        for (int64_t tag : more) tags[count++] = tag;
    };
    add({buy, buy + 1, 3, 8});
    if (!kind.bIndexType_HGT && !kind.bIndexType_SGT) add({10});
    if (margin) add({14});
    // With both margin flags set and no connect flag, the list is 6, 7, 3, 8, 10, 14, 4, 16, 5,
    // 19, 20, which fills the buffer exactly.
    if (kind.bTypeRZRQ) add({4, 16, 5, 19, 20});
    return std::vector<int64_t>(tags, tags + count);
}
