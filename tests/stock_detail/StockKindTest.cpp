// The kind of the shown stock by the record it comes from: code type t and market m read by each record's rules.
#include "stock_detail/StockKind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The kinds as letters: I index, H Shanghai connect, S Shenzhen connect, G Hong Kong, Z bond, L listed fund.
std::string letters(const StockKind& k) {
    std::string s;
    if (k.index) s += 'I';
    if (k.shanghaiConnect) s += 'H';
    if (k.shenzhenConnect) s += 'S';
    if (k.hongKong) s += 'G';
    if (k.bond) s += 'Z';
    if (k.listedFund) s += 'L';
    return s;
}

} // namespace

TEST(StockKind, EachRecordReadsCodeTypeAndMarketByItsOwnRules) {
    using Source = StockKindSource;
    struct Case {
        Source source;
        int64_t codeType, market;
        const char* kind;
    } const cases[] = {
        // A combined reply: connect kinds and Hong Kong by code type, the listed fund by market.
        {Source::CombinedReply, 16, 1, "I"},
        {Source::CombinedReply, 517, 1, "H"},
        {Source::CombinedReply, 529, 2, "S"},
        {Source::CombinedReply, 5, 33, "HSG"},
        {Source::CombinedReply, 1, 33, ""},
        {Source::CombinedReply, 513, 1, "Z"},
        {Source::CombinedReply, 528, 1, "Z"},
        {Source::CombinedReply, 529, 1028, "SL"},
        {Source::CombinedReply, 1028, 2, ""},
        // A quote or ranking row: connect kinds by market, the listed fund by code type, never Hong Kong.
        {Source::DetailsRow, 16, 1, "I"},
        {Source::DetailsRow, 1, 33, "H"},
        {Source::DetailsRow, 1, 32, "S"},
        {Source::DetailsRow, 517, 1, ""},
        {Source::DetailsRow, 5, 2, ""},
        {Source::DetailsRow, 1028, 2, "L"},
        {Source::DetailsRow, 516, 1028, "Z"},
        // The other list rows: connect kinds by code type alone.
        {Source::ListRow, 517, 2, "H"},
        {Source::ListRow, 529, 2, "S"},
        {Source::ListRow, 1, 33, ""},
        {Source::ListRow, 526, 1, "Z"},
        {Source::ListRow, 512, 1, ""},
        {Source::ListRow, 1028, 1, "L"},
        // Every accepted reply: the index and either connect kind, by code type or market.
        {Source::ShownReply, 16, 1, "I"},
        {Source::ShownReply, 1, 33, "H"},
        {Source::ShownReply, 5, 2, "H"},
        {Source::ShownReply, 517, 2, "H"},
        {Source::ShownReply, 1, 32, "S"},
        {Source::ShownReply, 529, 33, "HS"},
        {Source::ShownReply, 514, 1028, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(letters(stockKindOf(c.source, c.codeType, c.market)), c.kind)
            << int(c.source) << ": t " << c.codeType << ", m " << c.market;
}
