#pragma once

// A large code list of made-up securities for the search index's tests and benchmark: markets 1, 2, 4, 5, 32
// and 33, six-digit codes, pinyin initials of two to four letters; some pinyin stored lower-case or missing, as an
// older list may hold them, and the last row repeating the first row's market and code with another pinyin.

#include "quote.pb.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<protobuf::codeList_add_repeated> generatedCodeList(size_t count) {
    static const int kMarkets[] = {1, 2, 4, 5, 32, 33};
    static const int kCodeTypes[] = {1, 1, 1, 2, 4, 5, 16, 32, 512, 517, 529, 592};
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    };
    std::vector<protobuf::codeList_add_repeated> rows;
    rows.reserve(count);
    for (size_t i = 0; i + 1 < count; ++i) {
        protobuf::codeList_add_repeated row;
        row.set_market_id(kMarkets[next() % std::size(kMarkets)]);
        char code[8];
        std::snprintf(code, sizeof code, "%06u", next() % 1000000);
        row.set_code(code);
        row.set_code_type(kCodeTypes[next() % std::size(kCodeTypes)]);
        if (i % 101 != 50) {
            std::string pinyin;
            const size_t letters = 2 + next() % 3;
            const char base = i % 97 == 7 ? 'a' : 'A';
            for (size_t k = 0; k < letters; ++k) pinyin += char(base + next() % 26);
            row.set_pinyin(pinyin);
        }
        row.set_name("证券" + std::to_string(i));
        row.set_pszmark(row.market_id() == 33 ? "HGT" : "");
        rows.push_back(std::move(row));
    }
    if (!rows.empty()) {
        auto again = rows.front();
        again.set_pinyin("ZGPA");
        again.set_name("重复");
        rows.push_back(std::move(again));
    }
    return rows;
}

} // namespace testsupport
