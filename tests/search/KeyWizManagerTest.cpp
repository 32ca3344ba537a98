/*
 * Checks the code search engine against small lists whose expected order is written out in full. A
 * test stores its rows, fetches the shared engine and searches it, either directly on its own
 * thread or through ranked, which makes the text current and runs dispatchSearch on a second
 * thread. Results are compared as strings of code, market and pinyin, such as "600000_2 PFYH". The
 * search text and the cloud query flag are state of the engine, so a test sets them before it
 * relies on them.
 */
#include "search/CodeListFixture.h"

#include <thread>

using namespace codelisttest;

namespace {

class KeyWizManagerTest : public CodeListFixture {
protected:
    std::shared_ptr<NUV_KeyWizManager> engineWith(const std::vector<protobuf::codeList_add_repeated>& rows) {
        storeRows(rows);
        return NUV_KeyWizManager::shareInstance();
    }
    // Keeps apart two outcomes without rows: no result at all reads "<nothing>", while a search
    // that ran and matched nothing reads as an empty vector.
    static std::vector<std::string> found(const std::optional<NUV_KeyWizManager::CodeRows>& rows) {
        return rows ? describe(*rows) : std::vector<std::string>{"<nothing>"};
    }
    // The full ranking as the search screen runs it: on a thread of its own, the text current.
    static std::optional<NUV_KeyWizManager::CodeRows> ranked(const std::shared_ptr<NUV_KeyWizManager>& engine,
                                                             const std::string& text) {
        // The text has to be current before the search starts, or dispatchSearch gives no result.
        engine->setSearchText(text);
        std::optional<NUV_KeyWizManager::CodeRows> rows;
        // The lambda writes to a local by reference, so the thread is joined before that local is
        // read.
        std::thread([&] { rows = engine->dispatchSearch(text, false); }).join();
        return rows;
    }
};

} // namespace

TEST_F(KeyWizManagerTest, KindsOfTextAndTheCloudQueryFlag) {
    auto engine = engineWith({row(2, "600000", "PFYH"), row(1, "000600", "PAYH"), row(1, "300001", "TXPA")});
    struct Case {
        std::string text;
        std::vector<std::string> rows;
        bool needsCloud;
    };
    const std::vector<Case> cases{
        {"600", {"600000_2 PFYH", "000600_1 PAYH"}, false},
        {"-600", {}, true},                // a code text: nothing begins or ends with it
        {" 600 ", {}, true},               // a code text too, matched as typed
        {"6000", {"600000_2 PFYH"}, true}, // found as a prefix, but no code ends with it
        {"60A", {}, false},                // pinyin: a miss never asks the cloud
        {"pa", {"000600_1 PAYH", "300001_1 TXPA"}, false},
        {"", {"<nothing>"}, false},
    };
    for (const auto& c : cases) {
        // Cleared first, so that the value read below comes from this search and not from the case
        // before.
        engine->setBNeedCloudQueery(false);
        EXPECT_EQ(found(engine->search(c.text, false)), c.rows) << "'" << c.text << "'";
        EXPECT_EQ(engine->bNeedCloudQueery(), c.needsCloud) << "'" << c.text << "'";
    }
}

// The code type decides first: rows of the default type, then 5, 16 and 592. In the default type
// prefix hits stand before suffix hits. In type 16 the market counts before that, so L of market
// 1, a suffix hit, precedes H of market 33, a prefix hit.
TEST_F(KeyWizManagerTest, RankingOfTheSixBucketsWithAndWithoutPriority) {
    auto engine = engineWith({
        row(1, "600000", "A"),
        row(33, "600000", "B"), // B1, B2: prefix
        row(2, "600600", "C"),  // prefix and suffix: listed once
        row(1, "000600", "D"),
        row(32, "100600", "E"), // B1, B2: suffix
        row(5, "600001", "F", 5),
        row(5, "100600", "G", 5), // B3
        row(33, "600002", "H", 16),
        row(2, "600003", "I", 16),
        row(21, "600004", "J", 592),
        row(32, "300600", "K", 16),
        row(1, "400600", "L", 16),
        row(8, "500600", "M", 592),
    });
    EXPECT_EQ(found(engine->search("600", false)),
              (std::vector<std::string>{"600000_1 A", "600600_2 C", "600000_33 B", "000600_1 D", "100600_32 E",
                                        "600001_5 F", "100600_5 G", "600003_2 I", "400600_1 L", "600002_33 H",
                                        "300600_32 K", "600004_21 J", "500600_8 M"}));
    EXPECT_EQ(found(engine->search("600", true)),
              (std::vector<std::string>{"600000_33 B", "600000_1 A", "600600_2 C", "100600_32 E", "000600_1 D",
                                        "600001_5 F", "100600_5 G", "600002_33 H", "300600_32 K", "600003_2 I",
                                        "400600_1 L", "600004_21 J", "500600_8 M"}));
    EXPECT_EQ(found(engine->searchHGT("600")), (std::vector<std::string>{"600000_33 B", "600002_33 H"}));
    EXPECT_EQ(found(engine->searchSGT("600")), (std::vector<std::string>{"100600_32 E", "300600_32 K"}));
    EXPECT_EQ(found(engine->searchSGT("")), std::vector<std::string>{"<nothing>"});
}

// Codes that start with the text come before codes that hold it further on, and the type orders
// the first part. For "1234" the types run 1, 5, 16, 4, 99, and then 912345 and 912346 follow.
TEST_F(KeyWizManagerTest, FullRankingOrdersStartsBeforeOthersByCodeTypeGroup) {
    auto engine = engineWith({
        row(1, "123450", "AA", 1),
        row(5, "123451", "AB", 5),
        row(2, "123452", "AC", 16),
        row(1, "123453", "AD", 99),
        row(1, "912345", "AE", 1),
        row(33, "912346", "AF", 517),
        row(1, "12345A", "AG", 4),
    });
    EXPECT_EQ(found(ranked(engine, "1234")),
              (std::vector<std::string>{"123450_1 AA", "123451_5 AB", "123452_2 AC", "12345A_1 AG", "123453_1 AD",
                                        "912345_1 AE", "912346_33 AF"}));
    // One more digit changes the head of the list: AB of type 5 now leads AA of type 1. 912346
    // drops out because it doesn't contain 12345.
    EXPECT_EQ(found(ranked(engine, "12345")), (std::vector<std::string>{"123451_5 AB", "123450_1 AA", "123452_2 AC",
                                                                        "12345A_1 AG", "123453_1 AD", "912345_1 AE"}));
    engine->setBNeedCloudQueery(false);
    // The text stayed current to the end, so there is a result, though an empty one.
    EXPECT_EQ(found(ranked(engine, "777")), std::vector<std::string>{});
    EXPECT_TRUE(engine->bNeedCloudQueery());
}

TEST_F(KeyWizManagerTest, FullRankingGivesNothingOnceItsTextIsStale) {
    std::vector<protobuf::codeList_add_repeated> rows;
    for (int i = 0; i < 250; ++i) rows.push_back(row(1, std::to_string(600000 + i), "ZG"));
    auto engine = engineWith(rows);
    // These are the first row, a row between two checks and the last row. For 249 the bound is
    // 300, more than the 250 rows, so what counts there is that even a ranking changed at its last
    // row is thrown away.
    for (size_t changeAt : {size_t(0), size_t(150), size_t(249)}) {
        engine->setSearchText("600");
        size_t ranked = 0;
        // Runs on the search thread and writes to a local of this loop, so ranked may be read
        // after the join.
        engine->rankingRowHook = [&](size_t position) {
            ranked = position + 1;
            if (position == changeAt) engine->setSearchText("6001");
        };
        std::optional<NUV_KeyWizManager::CodeRows> result;
        std::thread([&] { result = engine->dispatchSearch("600", false); }).join();
        EXPECT_FALSE(result) << changeAt;
        // It stops at the next check (every hundred rows) at the latest.
        EXPECT_LE(ranked, (changeAt / 100 + 1) * 100) << changeAt;
    }
    // The hook refers to locals of the loop that are gone by now, so it comes off before the
    // engine searches again.
    engine->rankingRowHook = nullptr;
    engine->setSearchText("other");
    EXPECT_FALSE(engine->dispatchSearch("600", false));
}

TEST_F(KeyWizManagerTest, DuringAnUpdateTheShippedListServesWithItsExactRules) {
    const std::vector<protobuf::codeList_add_repeated> shipped{row(2, "600519", "ZGMT"), row(1, "000001", "PAYH")};
    writeShippedDatabase(shipped);
    auto engine = engineWith(shipped);
    EXPECT_EQ(found(ranked(engine, "zg")), std::vector<std::string>{"600519_2 ZGMT"});
    EXPECT_EQ(found(ranked(engine, "05")), std::vector<std::string>{"600519_2 ZGMT"});

    // Another connection holds the file, so the update waits with the shipped list in memory.
    auto holder = std::make_unique<SQLite::Database>(documentsFile(), SQLite::OPEN_READWRITE);
    // An exclusive SQLite transaction keeps other connections from writing, so the update can't
    // finish before the rollback.
    holder->exec("BEGIN EXCLUSIVE");
    protobuf::codeList_rep reply;
    *reply.add_add_arr() = row(2, "601000", "ZGXX");
    engine->updateData(reply);
    EXPECT_TRUE(engine->isUpdating());
    // The shipped list in memory matches pinyin in its stored case and doesn't find a code by
    // digits inside it. So "zg" and "05", which found 600519 a moment ago, now give empty results,
    // while "ZG" and the full code still hit.
    EXPECT_EQ(found(ranked(engine, "zg")), std::vector<std::string>{});
    EXPECT_EQ(found(ranked(engine, "05")), std::vector<std::string>{});
    EXPECT_EQ(found(ranked(engine, "ZG")), std::vector<std::string>{"600519_2 ZGMT"});
    EXPECT_EQ(found(engine->search("600519", false)), std::vector<std::string>{"600519_2 ZGMT"});
    // The lock has to go before the wait below, because the update is waiting for it.
    holder->exec("ROLLBACK");
    holder.reset();

    waitForUpdate(engine);
    EXPECT_EQ(found(ranked(engine, "zg")), (std::vector<std::string>{"600519_2 ZGMT", "601000_2 ZGXX"}));
    EXPECT_EQ(found(ranked(engine, "05")), std::vector<std::string>{"600519_2 ZGMT"});
}

// Each launch searches the list its own home holds, also when an earlier launch of the process indexed a list of the
// same size that differs in one field only (a pinyin changed, a pinyin gone, another market), or the same list.
TEST_F(KeyWizManagerTest, EachLaunchSearchesTheListOfItsOwnHome) {
    struct Case {
        const char* name;
        std::vector<protobuf::codeList_add_repeated> rows;
        std::vector<std::string> zg, ab, code;
    };
    // The lists have two rows and the same codes throughout, so a comparison by size or code would
    // take them for equal. The first list returns twice after a different one, which catches an
    // index left over from the list in between.
    const std::vector<Case> cases{
        {"the list", {row(2, "600519", "ZGMT"), row(1, "000001", "PAYH")}, {"600519_2 ZGMT"}, {}, {"600519_2 ZGMT"}},
        {"a pinyin changed",
         {row(2, "600519", "ABMT"), row(1, "000001", "PAYH")},
         {},
         {"600519_2 ABMT"},
         {"600519_2 ABMT"}},
        {"the same list again",
         {row(2, "600519", "ZGMT"), row(1, "000001", "PAYH")},
         {"600519_2 ZGMT"},
         {},
         {"600519_2 ZGMT"}},
        {"a pinyin gone", {row(2, "600519", std::nullopt), row(1, "000001", "PAYH")}, {}, {}, {"600519_2 -"}},
        {"another market",
         {row(1, "600519", "ZGMT"), row(1, "000001", "PAYH")},
         {"600519_1 ZGMT"},
         {},
         {"600519_1 ZGMT"}},
        {"the list once more",
         {row(2, "600519", "ZGMT"), row(1, "000001", "PAYH")},
         {"600519_2 ZGMT"},
         {},
         {"600519_2 ZGMT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the rows are stored, so that they land in this round's home, and destroyed
        // after the engine pointer declared below it.
        testsupport::TempAppHome launch; // a new launch with a home of its own
        auto engine = engineWith(c.rows);
        EXPECT_EQ(found(ranked(engine, "zg")), c.zg);
        EXPECT_EQ(found(ranked(engine, "ab")), c.ab);
        EXPECT_EQ(found(engine->search("600519", false)), c.code);
    }
}
