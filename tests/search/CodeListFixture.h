#pragma once

// The stored code list in a fresh app home: rows put straight into "CodeListFMDB.sqlite", resources of the test's
// own choosing, and the engine's update waited for.

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "quote.pb.h"
#include "search/NUV_FMDBCodeListDataBase.h"
#include "search/NUV_KeyWizManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/RealTimeWait.h"
#include "support/TempAppHome.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace codelisttest {

using DB = NUV_FMDBCodeListDataBase;

inline protobuf::codeList_add_repeated row(int market, const std::string& code, std::optional<std::string> pinyin,
                                           int codeType = 1, std::optional<std::string> name = "名称") {
    protobuf::codeList_add_repeated r;
    r.set_market_id(market);
    r.set_code(code);
    if (pinyin) r.set_pinyin(*pinyin);
    r.set_code_type(codeType);
    if (name) r.set_name(*name);
    r.set_pszmark("");
    return r;
}

// A row as "code_market pinyin" (the pinyin "-" when it is NULL), the form the tables compare.
inline std::string describe(const protobuf::codeList_add_repeated& r) {
    return r.code() + "_" + std::to_string(r.market_id()) + " " + (r.has_pinyin() ? r.pinyin() : "-");
}

inline std::vector<std::string> describe(const NUV_KeyWizManager::CodeRows& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(describe(*r));
    return out;
}

inline std::vector<std::string> describe(const DB::CodeRowsByKey& rows) {
    std::vector<std::string> out;
    for (const auto& [key, r] : rows) out.push_back(key + "=" + describe(*r));
    return out;
}

// The stored rows as the tables describe them, in stored order.
inline std::vector<std::string> storedRows() {
    std::vector<std::string> out;
    SQLite::Database db(DB::databasePath(), SQLite::OPEN_READONLY);
    SQLite::Statement select(db, "SELECT nMarketID, sPYCode, sPszCode FROM CodeList_Table ORDER BY keyId");
    while (select.executeStep()) {
        out.push_back(select.getColumn(2).getString() + "_" + std::to_string(select.getColumn(0).getInt()) + " " +
                      (select.getColumn(1).isNull() ? "-" : select.getColumn(1).getString()));
    }
    return out;
}

class CodeListFixture : public ::testing::Test {
protected:
    // Resources with neither database nor property list, unless a test puts them there.
    void SetUp() override { platform::Bundle::setMainBundlePath(resources_.path()); }

    std::string resource(const std::string& name) const { return resources_.path() + "/" + name; }
    static std::string documentsFile() { return DB::databasePath(); }

    void writeShippedPlist(int64_t version, const std::string& uuid, const platform::Value& items) {
        auto xml = platform::plist::writeXML(
            platform::Value::dictionary({{"version", version}, {"uuidVersion", uuid}, {"item", items}}));
        ASSERT_TRUE(xml.ok());
        ASSERT_TRUE(platform::files::writeAtomically(resource("CodeList.plist"), *xml).ok());
    }
    // A resource database with these rows, in order.
    void writeShippedDatabase(const std::vector<protobuf::codeList_add_repeated>& rows) {
        writeDatabase(resource(DB::kFileName), rows);
    }
    // Rows straight into a database file with the table (what an older version of the app left).
    static void writeDatabase(const std::string& path, const std::vector<protobuf::codeList_add_repeated>& rows) {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("create table if not exists CodeList_Table (keyId integer primary key, nMarketID integer, sPYCode "
                "text, nCodeType integer, sPszName text NOT NULL, sPszCode text NOT NULL, sPszMark text);");
        SQLite::Transaction transaction(db);
        for (const auto& r : rows) {
            SQLite::Statement insert(db, "INSERT INTO CodeList_Table (nMarketID, sPYCode, nCodeType, sPszCode, "
                                         "sPszName, sPszMark) VALUES (?, ?, ?, ?, ?, ?)");
            insert.bind(1, r.market_id());
            if (r.has_pinyin()) insert.bind(2, r.pinyin());
            insert.bind(3, r.code_type());
            insert.bind(4, r.code());
            insert.bind(5, r.name());
            insert.bind(6, r.pszmark());
            insert.exec();
        }
        transaction.commit();
    }
    // A Documents list of these rows whose shipped list is applied already (no seeding at the engine's start).
    void storeRows(const std::vector<protobuf::codeList_add_repeated>& rows) {
        writeDatabase(documentsFile(), rows);
        markShippedListApplied();
    }
    static void markShippedListApplied() { NUV_SettingManager::shareInstance()->bCodeListFromLocal = false; }
    static void setVersions(int64_t version, const std::string& uuid) {
        auto settings = NUV_SettingManager::shareInstance();
        settings->nKeyBoardVersion = version;
        settings->sKeyBoarduuidVersion = uuid;
    }
    // Runs the main loop until the engine's update thread is done and its hand-over has run.
    static void waitForUpdate(const std::shared_ptr<NUV_KeyWizManager>& engine) {
        ASSERT_TRUE(
            platform::RunLoop::main().runUntil([&] { return !engine->isUpdating(); }, testsupport::kRealTimeWait));
        platform::RunLoop::main().drainPosted();
    }

    testsupport::TempFolder resources_;
};

} // namespace codelisttest
