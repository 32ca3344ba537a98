#include "search/CodeListFixture.h"

#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/core/UserDefaults.h"
#include "search/NUV_KeyBoradHistoryDataStroe.h"
#include "startup/settings/store/NUV_SettingKeys.h"

#include <cstdio>
#include <functional>

using namespace codelisttest;

namespace {

class CodeListDatabaseTest : public CodeListFixture {};

platform::Value item(int64_t market, const char* pinyin, int64_t codeType, const char* code, const char* name) {
    platform::Value d = platform::Value::dictionary(
        {{"nMarketID", market}, {"sPYCode", pinyin}, {"nCodeType", codeType}, {"sPszName", name}, {"sPszMark", ""}});
    if (code) d.set("sPszCode", code);
    return d;
}

protobuf::codeList_rep reply(std::vector<std::pair<int, std::string>> deletions,
                             std::vector<protobuf::codeList_add_repeated> additions, int version,
                             const std::string& uuid) {
    protobuf::codeList_rep r;
    for (const auto& [market, code] : deletions) {
        auto* d = r.add_del_arr();
        d->set_market_id(market);
        d->set_code(code);
    }
    for (const auto& a : additions) *r.add_add_arr() = a;
    r.set_version(version);
    if (!uuid.empty()) r.set_uuid_version(uuid);
    return r;
}

} // namespace

TEST_F(CodeListDatabaseTest, FreshInstallCopiesTheResourceDatabaseAndTakesTheListVersions) {
    writeShippedDatabase({row(1, "000001", "PAYH"), row(2, "600000", "PFYH")});
    writeShippedPlist(20260101, "station-1-g1",
                      platform::Value::dictionary({{"x", item(1, "QT", 1, "000002", "其他")}}));
    NUV_SettingManager::shareInstance()->bCodeListFromLocal = true;
    auto engine = NUV_KeyWizManager::shareInstance();

    EXPECT_EQ(platform::files::readFile(documentsFile()).value(),
              platform::files::readFile(resource(DB::kFileName)).value());
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"000001_1 PAYH", "600000_2 PFYH"}));
    EXPECT_EQ(engine->getVersion(), 20260101);
    EXPECT_EQ(engine->getKeyWizUUID(), "station-1-g1");
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults.integer(NUV_SettingKeys::kKeyBoardVersion), 20260101);
    EXPECT_EQ(defaults.string(NUV_SettingKeys::kKeyBoarduuidVersion), "station-1-g1");
    EXPECT_FALSE(defaults.boolean(NUV_SettingKeys::kLocalCodeList));
    // The shipped files stay as they are.
    EXPECT_TRUE(platform::files::exists(resource("CodeList.plist")));
}

TEST_F(CodeListDatabaseTest, WithoutTheResourceDatabaseTheListRowsAreInserted) {
    writeShippedPlist(7, "",
                      platform::Value::dictionary({
                          {"a", item(1, "payh", 1, "000001", "平安银行")},
                          {"b", item(-1, "FS", 1, "000009", "负数")},
                          {"c", item(2, "WD", 1, nullptr, "无代码")},
                          {"d", item(33, "tx", 5, "00700", "腾讯")},
                      }));
    NUV_SettingManager::shareInstance()->bCodeListFromLocal = true;
    auto engine = NUV_KeyWizManager::shareInstance();
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"000001_1 PAYH", "00700_33 TX"}));
    EXPECT_EQ(engine->getVersion(), 7);
    EXPECT_EQ(engine->getKeyWizUUID(), "");
}

// Each fresh install takes the shipped list as its file is at that launch: the same file again, a file put in its
// place, or the same file written over in place with other rows.
TEST_F(CodeListDatabaseTest, EachFreshInstallReadsTheShippedListAsItIsThen) {
    const auto rows = [](const char* pinyin, const char* code) {
        return platform::Value::dictionary({{"a", item(1, pinyin, 1, code, "名称")}});
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        int64_t version;
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases{
        {"the first install", [&] { writeShippedPlist(1, "one", rows("PAYH", "000001")); }, 1, {"000001_1 PAYH"}},
        {"the same file", [] {}, 1, {"000001_1 PAYH"}},
        {"a file in its place", [&] { writeShippedPlist(2, "two", rows("WKA", "000002")); }, 2, {"000002_1 WKA"}},
        {"written over in place",
         [&] {
             auto xml = platform::plist::writeXML(platform::Value::dictionary(
                 {{"version", int64_t(3)}, {"uuidVersion", "three"}, {"item", rows("GFYH", "000003")}}));
             ASSERT_TRUE(xml.ok());
             FILE* file = std::fopen(resource("CodeList.plist").c_str(), "r+b");
             ASSERT_TRUE(file);
             EXPECT_EQ(std::fwrite(xml->data(), 1, xml->size(), file), xml->size());
             std::fclose(file);
         },
         3,
         {"000003_1 GFYH"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        testsupport::TempAppHome install;
        NUV_SettingManager::shareInstance()->bCodeListFromLocal = true;
        auto engine = NUV_KeyWizManager::shareInstance();
        EXPECT_EQ(engine->getVersion(), c.version);
        EXPECT_EQ(storedRows(), c.stored);
    }
}

TEST_F(CodeListDatabaseTest, SingleInsertOfAStoredSecurityAnswersNo) {
    storeRows({row(1, "000001", "PAYH")});
    EXPECT_FALSE(DB::insertCodeListWithMarketID(1, "X", 1, "000001", "again", ""));
    EXPECT_TRUE(DB::insertCodeListWithMarketID(2, "PFYH", 1, "000001", "\x01浦发\x7f", ""));
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"000001_1 PAYH", "000001_2 PFYH"}));
    EXPECT_EQ(DB::selectHasPrefixCodeListWithPszCode("000001", 2).begin()->second->name(), "浦发");
}

TEST_F(CodeListDatabaseTest, TheSevenSelects) {
    storeRows({row(1, "000001", "PAYH"), row(2, "600000", "PFYH"), row(33, "00700", "TXKG"), row(33, "600100", "payh"),
               row(1, "it's", "QUOTE"), row(2, "601%00", "BFH")});
    struct Case {
        const char* name;
        DB::CodeRowsByKey (*select)(const std::string&, int64_t);
        std::string text;
        int64_t market;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases{
        {"code contains",
         DB::selectCodeListWithPszCode,
         "00",
         0,
         {"000001_1", "00700_33", "600000_2", "600100_33", "601%00_2"}},
        {"code contains in 33", DB::selectCodeListWithPszCode, "00", 33, {"00700_33", "600100_33"}},
        {"code begins", DB::selectHasPrefixCodeListWithPszCode, "60", -1, {"600000_2", "600100_33", "601%00_2"}},
        {"code ends",
         DB::selectHasSuffixCodeListWithPszCode,
         "00",
         0,
         {"00700_33", "600000_2", "600100_33", "601%00_2"}},
        {"pinyin contains, any case", DB::selectCodeListWithPYCode, "ay", 0, {"000001_1", "600100_33"}},
        {"pinyin begins", DB::selectHasPrefixCodeListWithPYCode, "p", 0, {"000001_1", "600000_2", "600100_33"}},
        {"pinyin begins in 33", DB::selectHasPrefixCodeListWithPYCode, "P", 33, {"600100_33"}},
        {"pinyin ends", DB::selectHasSuffixCodeListWithPYCode, "YH", 0, {"000001_1", "600000_2", "600100_33"}},
        {"% is a wildcard", DB::selectHasPrefixCodeListWithPszCode, "6%1", 0, {"600100_33", "601%00_2"}},
        {"_ is a wildcard", DB::selectHasPrefixCodeListWithPszCode, "6_0", 0, {"600000_2", "600100_33"}},
        {"a quote is literal", DB::selectCodeListWithPszCode, "'", 0, {"it's_1"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> keys;
        for (const auto& [key, r] : c.select(c.text, c.market)) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
    std::vector<std::string> either;
    for (const auto& [key, r] : DB::selectCodeListWithPYCode("tx", "0001", true)) either.push_back(key);
    EXPECT_EQ(either, (std::vector<std::string>{"000001_1", "00700_33"}));
}

TEST_F(CodeListDatabaseTest, AReplyIsAppliedWithItsVersionsOnlyOnceCommitted) {
    struct Case {
        const char* name;
        protobuf::codeList_rep reply;
        std::vector<std::string> rows;
        int64_t version;
        std::string uuid;
    };
    const std::vector<Case> cases{
        {"deletions, then additions looked up",
         reply({{1, "000001"}, {-1, "600000"}}, {row(2, "600000", "dup"), row(2, "600001", "new")}, 7, ""),
         {"600000_2 PFYH", "600001_2 NEW"},
         7,
         ""},
        {"initCodeList wipes and ends the deletions",
         reply({{0, "initCodeList"}, {2, "600000"}}, {row(2, "600000", "pfyh"), row(2, "600000", "twice")}, 7, "x"),
         {"600000_2 PFYH", "600000_2 TWICE"},
         0,
         "x"},
        {"a failing insert leaves every old row and the old versions",
         reply({{0, "initCodeList"}}, {row(2, "600002", "OK"), row(2, "600003", "NONAME", 1, std::nullopt)}, 9, ""),
         {"000001_1 PAYH", "600000_2 PFYH"},
         3,
         "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempAppHome home;
        platform::Bundle::setMainBundlePath(resources_.path());
        storeRows({row(1, "000001", "PAYH"), row(2, "600000", "PFYH")});
        setVersions(3, "old");
        auto engine = NUV_KeyWizManager::shareInstance();
        engine->updateData(c.reply);
        waitForUpdate(engine);
        EXPECT_EQ(storedRows(), c.rows);
        EXPECT_EQ(engine->getVersion(), c.version);
        EXPECT_EQ(engine->getKeyWizUUID(), c.uuid);
    }
}

TEST_F(CodeListDatabaseTest, ADocumentsFileThatIsNoCodeListIsSetAsideAndSeededAgain) {
    writeShippedDatabase({row(1, "000001", "PAYH")});
    writeShippedPlist(5, "ship", platform::Value::dictionary());
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const std::vector<Case> cases{
        {"not a database",
         [](const std::string& path) {
             ASSERT_TRUE(platform::files::writeAtomically(path, std::string(8192, 'x')).ok());
         }},
        {"a table without the columns",
         [](const std::string& path) {
             SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE CodeList_Table (keyId integer primary key, other text)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempAppHome home;
        platform::Bundle::setMainBundlePath(resources_.path());
        c.spoil(documentsFile());
        markShippedListApplied();
        setVersions(9, "stale");
        auto engine = NUV_KeyWizManager::shareInstance();
        EXPECT_TRUE(platform::files::exists(documentsFile() + ".damaged"));
        EXPECT_EQ(storedRows(), std::vector<std::string>{"000001_1 PAYH"});
        EXPECT_EQ(describe(engine->search("000001", false).value_or(NUV_KeyWizManager::CodeRows{})),
                  std::vector<std::string>{"000001_1 PAYH"});
        EXPECT_EQ(engine->getVersion(), 5);
        EXPECT_EQ(engine->getKeyWizUUID(), "ship");
    }
}

// An update reads the stored stocks once and looks every deleted and added row up among them: what it stores and
// deletes itself counts as it goes, as with a lookup per row.
TEST_F(CodeListDatabaseTest, AnUpdateLooksItsRowsUpAmongTheStoredOnesAndItsOwn) {
    storeRows({row(1, "000001", "PAYH"), row(2, "600000", "PFYH"), row(1, "000001", "TWICE"), row(2, "600001", "A")});
    auto engine = NUV_KeyWizManager::shareInstance();
    engine->updateData(reply({{1, "000001"}, {2, "600001"}, {2, "600009"}},
                             {row(2, "600000", "dup"), row(1, "000001", "back"), row(2, "600002", "new"),
                              row(2, "600002", "again"), row(1, "000001", "thrice"), row(4, "600002", "other")},
                             7, ""));
    waitForUpdate(engine);
    EXPECT_EQ(storedRows(),
              (std::vector<std::string>{"600000_2 PFYH", "000001_1 BACK", "600002_2 NEW", "600002_4 OTHER"}));
    // A later update sees them all.
    engine->updateData(reply({{2, "600002"}}, {row(1, "000001", "more"), row(2, "600002", "last")}, 8, ""));
    waitForUpdate(engine);
    EXPECT_EQ(storedRows(),
              (std::vector<std::string>{"600000_2 PFYH", "000001_1 BACK", "600002_4 OTHER", "600002_2 LAST"}));
}

// Servers' names may hold a NUL or bytes that are not UTF-8. Such a row is stored and found like any other, and
// picking it keeps neither that pick nor a later one out of the two histories over a relaunch.
TEST_F(CodeListDatabaseTest, ARowWhoseNameTheHistoriesCannotHoldIsFoundAndEveryPickIsKept) {
    testsupport::TempAppHome home;
    platform::Bundle::setMainBundlePath(resources_.path());
    storeRows({row(1, "000001", "PAYH")});
    auto engine = NUV_KeyWizManager::shareInstance();
    engine->updateData(reply({},
                             {row(2, "600036", "ZSYH", 1, std::string("招商\0银行", 13)),
                              row(1, "000002", "WKA", 1, std::string("\xCD\xF2\xBF\xC6"))},
                             7, ""));
    waitForUpdate(engine);
    for (const char* code : {"600036", "000002", "000001"}) {
        SCOPED_TRACE(code);
        auto found = engine->search(code, false).value_or(NUV_KeyWizManager::CodeRows{});
        ASSERT_EQ(found.size(), 1u);
        const auto& picked = *found.front();
        EXPECT_TRUE(NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(picked));
        EXPECT_TRUE(NUV_HistoryStockDataStroe::addHistoryStock(picked.code(), picked.market_id(), picked.name(),
                                                               picked.code_type()));
    }
    home.relaunch();
    std::vector<std::string> searched;
    for (const auto& r : NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray())
        searched.push_back(r->code() + "_" + std::to_string(r->market_id()));
    EXPECT_EQ(searched, (std::vector<std::string>{"000001_1", "000002_1", "600036_2"}));
    EXPECT_EQ(NUV_HistoryStockDataStroe::getHistoryStockCodeString(), "000001,000002,600036");
}
