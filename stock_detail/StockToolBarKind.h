#pragma once

#include <cstdint>
#include <vector>

// What the detail screen knows of the shown stock that decides its toolbar buttons.
struct StockToolBarKind {
    bool bIndexType = false;
    bool bIndexType_HGT = false;
    bool bIndexType_SGT = false;
    bool bTypeRZRQ = false;   // a margin-trading target
    bool bRZRQStatus = false; // margin trading opened on this device
};

// The toolbar's tags for the stock, in order: an index gets watch-list and share; a stock gets buy and sell (their
// margin kinds when margin trading is open for a target), withdraw, watch-list, share unless a Stock Connect
// listing, the switch to ordinary trading when margin trading is open for a target, then a target's five margin
// trade kinds.
std::vector<int64_t> getStockInfoToolBarTagArray(const StockToolBarKind& kind);
