// Writes the code list the app ships, from the sample market of seed 1 as its shipped generation: the database
// "CodeListFMDB.sqlite" with the table "CodeList_Table" and the same rows as "CodeList.plist" (version, list
// identity, row dictionaries). Run by the build into the app's resources: usage station_code_list RESOURCES_DIR.
#include "station/quotes/SampleMarket.h"

#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Value.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>

namespace {

// The same seed a station uses when started without --seed.
constexpr uint64_t kSeed = 1;
// Goes into the property list only; the database has no field for it.
constexpr int64_t kVersion = 20260101;

bool writeDatabase(const std::vector<const station::Security*>& rows, const std::string& path) {
    // Built beside the target, so the rename stays within one file system. A leftover from an
    // interrupted run is removed first: its rows would otherwise stay and be joined by a second
    // set.
    const std::string building = path + ".building";
    (void)platform::files::removeItem(building);
    try {
        // Declared inside the try block, so the database is closed before the file is renamed. An
        // exception before the commit rolls the rows back.
        SQLite::Database db(building, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("create table if not exists CodeList_Table (keyId integer primary key, nMarketID integer, sPYCode "
                "text, nCodeType integer, sPszName text NOT NULL, sPszCode text NOT NULL, sPszMark text);");
        SQLite::Transaction transaction(db);
        // keyId is left out, so SQLite numbers the rows itself, from 1 in list order, and no
        // insert replaces an earlier row.
        SQLite::Statement insert(db, "INSERT OR REPLACE INTO CodeList_Table (nMarketID, sPYCode, nCodeType, "
                                     "sPszCode, sPszName, sPszMark) VALUES (?, ?, ?, ?, ?, ?);");
        for (const auto* s : rows) {
            // Indexes count from 1 and follow the INSERT's columns, where the code comes before
            // the name, unlike in the table.
            insert.bind(1, s->marketId);
            insert.bind(2, s->pinyin);
            insert.bind(3, s->codeType);
            insert.bind(4, s->code);
            insert.bind(5, s->name);
            insert.bind(6, s->mark);
            insert.exec();
            // A finished statement must be reset before it can run again.
            insert.reset();
        }
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        std::fprintf(stderr, "station_code_list: %s\n", e.what());
        return false;
    }
    // Renamed over the file: a reader sees the old list or the new one, whole.
    return std::rename(building.c_str(), path.c_str()) == 0;
}

bool writePlist(const station::SampleMarket& market, const std::vector<const station::Security*>& rows,
                const std::string& path) {
    platform::Value items = platform::Value::dictionary();
    for (const auto* s : rows) {
        // The market is part of the key because a code alone need not be unique across markets:
        // code 000001 in market 1 becomes "000001_1".
        items.set(s->code + "_" + std::to_string(s->marketId), platform::Value::dictionary({
                                                                   {"nMarketID", s->marketId},
                                                                   {"sPYCode", s->pinyin},
                                                                   {"nCodeType", s->codeType},
                                                                   {"sPszCode", s->code},
                                                                   {"sPszName", s->name},
                                                                   {"sPszMark", s->mark},
                                                               }));
    }
    const platform::Value list = platform::Value::dictionary({
        {"version", kVersion},
        {"uuidVersion", market.codeListIdentity(station::SampleMarket::kShippedGeneration)},
        {"item", items},
    });
    auto xml = platform::plist::writeXML(list);
    // The text is read only if the conversion succeeded, so a failed one leaves the existing file
    // untouched.
    return xml.ok() && platform::files::writeAtomically(path, *xml).ok();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: station_code_list RESOURCES_DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    const station::SampleMarket market(kSeed);
    // One list feeds both writers, which keeps their rows the same.
    const auto rows = market.codeList(station::SampleMarket::kShippedGeneration);
    // If the database fails, the property list is not attempted; exit code 1 reports either
    // failure to the build.
    if (!writeDatabase(rows, folder + "/CodeListFMDB.sqlite") || !writePlist(market, rows, folder + "/CodeList.plist"))
        return 1;
    return 0;
}
