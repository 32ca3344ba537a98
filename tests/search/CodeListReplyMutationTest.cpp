// Seeded mutations of code-list replies and of the shipped list's rows: a reply that reads is applied or rolled
// back whole, and one rolled back leaves every stored row as it was; the database stays readable throughout.
#include "search/CodeListFixture.h"

#include "quote_protocol/UnpackFactory.h"
#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"
#include "support/Mutations.h"

#include <google/protobuf/stubs/common.h>

namespace {

using namespace codelisttest;

class CodeListReplyMutationTest : public CodeListFixture {};

platform::Data bytesOf(const google::protobuf::Message& message) {
    const std::string bytes = message.SerializeAsString();
    return platform::Data(bytes.begin(), bytes.end());
}

TEST_F(CodeListReplyMutationTest, AReplyThatReadsIsAppliedOrRolledBackWhole) {
    google::protobuf::LogSilencer quiet; // the library logs the texts it refuses; refusing them is the point
    storeRows({row(1, "000001", "PAYH"), row(2, "600000", "PFYH"), row(2, "510050", "50ETF", 4)});
    // The station's change from the shipped list to the current one, and a reply made by hand.
    const station::SampleMarket market(1);
    protobuf::codeList_req asked;
    asked.set_version(20250101);
    asked.set_uuid_version(market.codeListIdentity(station::SampleMarket::kShippedGeneration));
    const protobuf::codeList_rep change = station::protobufQuotes::codeList(market, 20260302, 93000, asked);
    ASSERT_GT(change.add_arr_size() + change.del_arr_size(), 0);
    protobuf::codeList_rep byHand;
    byHand.set_version(20260302);
    byHand.set_uuid_version("b5b1f6c2");
    auto* gone = byHand.add_del_arr();
    gone->set_market_id(1);
    gone->set_code("000001");
    *byHand.add_add_arr() = row(2, "603999", "DZCM", 1, "读者传媒");
    *byHand.add_add_arr() = row(1, "300999", "JLY", 1, "金龙鱼");

    int applied = 0;
    testsupport::forEachMutation({bytesOf(change), bytesOf(byHand)}, 300, 82, [&](const platform::Data& input) {
        auto message = UnpackFactory::newGpbMessage(1, 23);
        ASSERT_TRUE(message);
        if (!message->ParsePartialFromArray(input.data(), int(input.size()))) return;
        const auto* reply = dynamic_cast<const protobuf::codeList_rep*>(message.get());
        ASSERT_TRUE(reply);
        const auto before = storedRows();
        if (DB::applyCodeListReply(*reply))
            ++applied;
        else
            EXPECT_EQ(storedRows(), before) << "a reply rolled back changes no row";
        (void)DB::selectCodeListWithPYCode("A", 0);
    });
    EXPECT_GT(applied, 0);
    EXPECT_TRUE(DB::selectExistCodeListTable() || storedRows().empty());
}

// The shipped list's rows ("CodeList.plist" "item"), mutated as a property list, read into rows or into none.
TEST_F(CodeListReplyMutationTest, TheShippedListsRowsReadOrAreRefused) {
    const platform::Value items = platform::Value::dictionary({
        {"0", platform::Value::dictionary({{"nMarketID", 2},
                                           {"sPYCode", "PFYH"},
                                           {"nCodeType", 1},
                                           {"sPszCode", "600000"},
                                           {"sPszName", "浦发银行"},
                                           {"sPszMark", ""}})},
        {"1", platform::Value::dictionary({{"nMarketID", 1},
                                           {"sPYCode", "PAYH"},
                                           {"nCodeType", 1},
                                           {"sPszCode", "000001"},
                                           {"sPszName", "平安银行"},
                                           {"sPszMark", "R"}})},
    });
    auto xml = platform::plist::writeXML(platform::Value::dictionary({{"version", 3}, {"item", items}}));
    auto binary = platform::plist::writeBinary(platform::Value::dictionary({{"version", 3}, {"item", items}}));
    ASSERT_TRUE(xml.ok() && binary.ok());
    EXPECT_EQ(DB::rowsOfDictionaries(items).size(), 2u);
    testsupport::forEachMutation({platform::Data(xml->begin(), xml->end()), *binary}, 1000, 82,
                                 [&](const platform::Data& input) {
                                     auto list = platform::plist::parse(input);
                                     if (list && list->isDictionary()) (void)DB::rowsOfDictionaries((*list)["item"]);
                                 });
}

} // namespace
