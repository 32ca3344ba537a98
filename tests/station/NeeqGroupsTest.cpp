#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace station;

namespace {

protobuf::multiStocks_rep neeqRanking(const SampleMarket& market, int type) {
    protobuf::multi_stockRank_req request;
    auto* r = request.add_reqs();
    r->set_wmarketid(4);
    r->mutable_options()->set_wtype(type);
    r->mutable_options()->set_bsort(8);
    r->mutable_options()->set_bdirect(true);
    r->mutable_options()->set_wcount(1000);
    return protobufQuotes::stockRank(market, 20260304, 103000, request).reps(0).rep();
}

} // namespace

// Type 512 lists every NEEQ stock; each of them is in exactly one of the groups 513-516, and its details carry
// the layer, transfer and status fields that agree with its group.
TEST(NeeqGroups, EveryStockIsInOneGroupAndCarriesItsTypes) {
    SampleMarket market(7);
    const auto all = neeqRanking(market, 512);
    ASSERT_GT(all.dataarr_size(), 0);
    std::map<std::string, int> groupOf;
    for (int type = 513; type <= 516; ++type) {
        const auto group = neeqRanking(market, type);
        EXPECT_GT(group.dataarr_size(), 0) << type;
        for (const auto& row : group.dataarr()) {
            EXPECT_TRUE(groupOf.emplace(row.stock_code(), type).second) << row.stock_code() << " in two groups";
            const auto& types = row.gz_types();
            if (type == 513) {
                EXPECT_EQ(types.lwts_type(), 513);
            } else {
                EXPECT_EQ(types.gqzr_type(), type);
                EXPECT_FALSE(types.has_lwts_type());
            }
        }
    }
    EXPECT_EQ(groupOf.size(), size_t(all.dataarr_size()));
    std::set<std::string> layers, states;
    int withYxg = 0;
    for (const auto& row : all.dataarr()) {
        EXPECT_EQ(row.marketid(), 4);
        EXPECT_TRUE(groupOf.count(row.stock_code())) << row.stock_code();
        const auto& types = row.gz_types();
        EXPECT_GE(types.gqzr_type(), 514);
        EXPECT_LE(types.gqzr_type(), 516);
        layers.insert(std::to_string(types.gzfc_type()));
        states.insert(types.zrzt());
        withYxg += types.yxg_type() == 528;
    }
    EXPECT_EQ(layers, (std::set<std::string>{"526", "527"}));
    EXPECT_EQ(states, (std::set<std::string>{"N", "Y", "D"}));
    EXPECT_GT(withYxg, 0);
}
