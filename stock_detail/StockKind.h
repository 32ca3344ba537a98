#pragma once

#include <cstdint>

// What kind of security the detail screen shows, decided from a record's code type and market.
struct StockKind {
    bool index = false;
    bool shanghaiConnect = false;
    bool shenzhenConnect = false;
    bool hongKong = false;
    bool bond = false;
    bool listedFund = false; // a listed open-ended fund
};

// The records a kind is read from; each reads the code type and market by its own rules.
enum class StockKindSource {
    CombinedReply, // a combined quote reply the screen is opened with
    DetailsRow,    // a quote row or a ranking row
    ListRow,       // a code-list entry, a watch-list row or a code-list row
    ShownReply,    // every accepted reply, which corrects the index and connect kinds
};

StockKind stockKindOf(StockKindSource source, int64_t codeType, int64_t marketId);
