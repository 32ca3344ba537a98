#include "search/CodeListIndex.h"
#include "search/CodeListFixture.h"
#include "station/quotes/SampleMarket.h"
#include "support/GeneratedCodeList.h"

using namespace codelisttest;

namespace {

class CodeListIndexTest : public CodeListFixture {
protected:
    // The index's matches against their statements on the same file, for every text, in every market and in 33.
    void expectSameAsStatements(const std::vector<std::string>& texts) {
        const CodeListIndex index(DB::selectAllCodeListRows());
        using C = CodeListIndex::Column;
        using M = CodeListIndex::Match;
        struct Select {
            C column;
            M match;
            DB::CodeRowsByKey (*statement)(const std::string&, int64_t);
        };
        const Select selects[] = {
            {C::Code, M::Prefix, DB::selectHasPrefixCodeListWithPszCode},
            {C::Code, M::Suffix, DB::selectHasSuffixCodeListWithPszCode},
            {C::Code, M::Contains, DB::selectCodeListWithPszCode},
            {C::Pinyin, M::Prefix, DB::selectHasPrefixCodeListWithPYCode},
            {C::Pinyin, M::Suffix, DB::selectHasSuffixCodeListWithPYCode},
            {C::Pinyin, M::Contains, DB::selectCodeListWithPYCode},
        };
        for (const auto& text : texts) {
            if (!CodeListIndex::serves(text)) {
                EXPECT_NE(text.find_first_of("%_"), std::string::npos) << text;
                continue;
            }
            for (const auto& s : selects) {
                for (int64_t market : {-1, 33}) {
                    EXPECT_EQ(serialized(index.match(s.column, s.match, text, market)),
                              serialized(s.statement(text, market)))
                        << "'" << text << "' column " << int(s.column) << " match " << int(s.match) << " market "
                        << market;
                }
            }
            EXPECT_EQ(serialized(index.matchEither(text, text)),
                      serialized(DB::selectCodeListWithPYCode(text, text, true)))
                << "'" << text << "' either";
        }
    }
    template <class Rows>
    static std::vector<std::string> serialized(const Rows& rows) {
        std::vector<std::string> out;
        for (const auto& [key, row] : rows) out.push_back(key + "=" + row->SerializeAsString());
        return out;
    }
};

} // namespace

TEST_F(CodeListIndexTest, MatchesAsTheStatementsOnTheStationsList) {
    const station::SampleMarket market(1);
    std::vector<protobuf::codeList_add_repeated> rows;
    for (const auto* s : market.codeList(station::SampleMarket::kShippedGeneration))
        rows.push_back(row(s->marketId, s->code, s->pinyin, s->codeType, s->name));
    storeRows(rows);
    expectSameAsStatements({"6",    "600",  "600000", "000001", "00",  "01", "0",   "1",   "99", "HSI",
                            "hsi",  "ZG",   "zg",     "Z",      "YH",  "yh", "ETF", "etf", "S",  "50",
                            "平安", "中国", "XYZ",    "60%",    "6_0", "%",  "_",   "'"});
}

TEST_F(CodeListIndexTest, MatchesAsTheStatementsOnALargeListWithARepeatedSecurity) {
    const auto rows = testsupport::generatedCodeList(20000);
    storeRows(rows);
    const std::string repeated = rows.front().code();
    expectSameAsStatements({"6",
                            "60",
                            "600",
                            "6000",
                            "000001",
                            repeated,
                            repeated.substr(2, 3),
                            repeated.substr(3),
                            "Z",
                            "ZG",
                            "ZGPA",
                            "zg",
                            "Zg",
                            "a",
                            "QQ",
                            "证券",
                            "9",
                            "99999",
                            "1234567",
                            "%0",
                            "6_"});
}
