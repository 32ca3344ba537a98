#include "search/KeyBoardSearchMode.h"

const KeyBoardSearchMode& KeyBoardSearchMode::forType(int32_t keyBoardType) {
    if (keyBoardType == 1) return KeyBoardTradeMode::shared();
    if (keyBoardType == 2) return KeyBoardQuoteListMode::shared();
    return KeyBoardNormalMode::shared();
}

const KeyBoardNormalMode& KeyBoardNormalMode::shared() {
    static const KeyBoardNormalMode mode{};
    return mode;
}

const KeyBoardTradeMode& KeyBoardTradeMode::shared() {
    static const KeyBoardTradeMode mode{};
    return mode;
}

std::optional<size_t> KeyBoardTradeMode::handOverLength(uint64_t dataType) const {
    if (dataType == 1) return 6;
    if (dataType == 0 || dataType == 3) return 5;
    return std::nullopt;
}

const KeyBoardQuoteListMode& KeyBoardQuoteListMode::shared() {
    static const KeyBoardQuoteListMode mode{};
    return mode;
}
