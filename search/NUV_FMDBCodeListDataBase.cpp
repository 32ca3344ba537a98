#include "search/NUV_FMDBCodeListDataBase.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/DatabaseQueue.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "quote.pb.h"
#include "quote_protocol/binary/NUV_CodeListData.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

namespace {

using DB = NUV_FMDBCodeListDataBase;
using platform::DatabaseQueue;

constexpr const char* kCreateStatement =
    "create table if not exists CodeList_Table (keyId integer primary key, nMarketID integer, sPYCode text, "
    "nCodeType integer, sPszName text NOT NULL, sPszCode text NOT NULL, sPszMark text);";
constexpr const char* kInsertStatement = "INSERT OR REPLACE INTO CodeList_Table (nMarketID, sPYCode, nCodeType, "
                                         "sPszCode, sPszName, sPszMark) VALUES (?, ?, ?, ?, ?, ?);";
constexpr const char* kSelectColumns =
    "SELECT nMarketID, sPYCode, nCodeType, sPszCode, sPszName, sPszMark FROM CodeList_Table";
const char* const kColumns[] = {"keyId", "nMarketID", "sPYCode", "nCodeType", "sPszName", "sPszCode", "sPszMark"};

// The one queue on the Documents file of the current app home; a new home gets a queue on its own file.
struct SharedQueue {
    std::mutex mutex;
    std::shared_ptr<DatabaseQueue> queue;
    bool setAside = false;
};

SharedQueue& shared() {
    static SharedQueue* s = new SharedQueue;
    return *s;
}

bool hasTableColumns(SQLite::Database& db) {
    SQLite::Statement info(db, "PRAGMA table_info(CodeList_Table)");
    std::vector<std::string> names;
    while (info.executeStep()) names.push_back(info.getColumn(1).getString());
    if (names.empty()) return true; // no table yet: the create statement makes it
    for (const char* column : kColumns)
        if (std::find(names.begin(), names.end(), column) == names.end()) return false;
    return true;
}

// Opens the file with the table; false (and no queue) when the file is no code list.
std::shared_ptr<DatabaseQueue> openWithTable(const std::string& path, bool& usable) {
    usable = false;
    auto opened = DatabaseQueue::open(path);
    if (!opened.ok()) return nullptr;
    auto queue = *opened;
    auto error = queue->inDatabase([&](SQLite::Database& db) {
        usable = hasTableColumns(db);
        if (usable) db.exec(kCreateStatement);
    });
    if (error) usable = false;
    return queue;
}

// The queue of the current home, opened (with the table) on first use. A file that is no code list would fail
// every search for good: it goes aside, where it can still be looked at, and a fresh file starts.
//
// Only the main thread moves the queue to a new home: an update still running while its launch ends keeps to its
// own home's file.
std::shared_ptr<DatabaseQueue> queueLocked(SharedQueue& s) {
    if (s.queue && !platform::isMainThread()) return s.queue;
    const std::string path = DB::databasePath();
    if (s.queue && s.queue->path() == path) return s.queue;
    bool usable = false;
    s.queue = openWithTable(path, usable);
    if (!usable) {
        if (s.queue) s.queue->close();
        const std::string aside = path + ".damaged";
        (void)platform::files::removeItem(aside);
        (void)platform::files::moveItem(path, aside);
        s.queue = openWithTable(path, usable);
        s.setAside = true;
    }
    return s.queue;
}

std::shared_ptr<DatabaseQueue> queue() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    return queueLocked(s);
}

// Runs the block on the shared queue; false when there is no queue or a statement failed.
bool inDatabase(const std::function<void(SQLite::Database&)>& block) {
    auto q = queue();
    return q && !q->inDatabase(block);
}

bool inTransaction(const std::function<void(SQLite::Database&, bool&)>& block) {
    auto q = queue();
    return q && !q->inTransaction(block);
}

void bindText(SQLite::Statement& statement, int index, bool has, const std::string& text) {
    if (has)
        statement.bind(index, text);
    else
        statement.bind(index);
}

bool existsRow(SQLite::Database& db, int64_t marketId, const std::string& code) {
    SQLite::Statement select(db, "SELECT keyId FROM CodeList_Table WHERE nMarketID = ? AND sPszCode = ?");
    select.bind(1, marketId);
    select.bind(2, code);
    return select.executeStep();
}

// The stored rows by market and code, read in one pass. An update looks up every row it adds or deletes; the
// table has no index, so a statement per lookup would read the whole table each time, and an update of a full
// list would take time with the square of its rows.
class StoredStocks {
public:
    explicit StoredStocks(SQLite::Database& db) {
        SQLite::Statement select(db, "SELECT keyId, nMarketID, sPszCode FROM CodeList_Table");
        while (select.executeStep()) {
            // A NULL market or code equals nothing, as in the statements' comparisons.
            if (select.getColumn(1).isNull() || select.getColumn(2).isNull()) continue;
            add(select.getColumn(1).getInt64(), select.getColumn(2).getString(), select.getColumn(0).getInt64());
        }
    }
    bool contains(int64_t marketId, const std::string& code) const { return rows_.contains(key(marketId, code)); }
    void add(int64_t marketId, const std::string& code, int64_t keyId) { rows_.emplace(key(marketId, code), keyId); }
    // The stock's row ids (a list written without the lookup may hold one twice), no longer counted as stored.
    std::vector<int64_t> take(int64_t marketId, const std::string& code) {
        auto [first, last] = rows_.equal_range(key(marketId, code));
        std::vector<int64_t> ids;
        for (auto it = first; it != last; ++it) ids.push_back(it->second);
        rows_.erase(first, last);
        return ids;
    }

private:
    // The market's decimal digits, then a character no digit is, then the code as it stands.
    static std::string key(int64_t marketId, const std::string& code) { return std::to_string(marketId) + ':' + code; }

    std::unordered_multimap<std::string, int64_t> rows_;
};

// One run of the insert statement, prepared once for a batch; false when it failed.
bool insertRow(SQLite::Statement& insert, const protobuf::codeList_add_repeated& row) {
    try {
        insert.reset();
        insert.clearBindings();
        insert.bind(1, int64_t(row.market_id()));
        bindText(insert, 2, row.has_pinyin(), row.pinyin());
        insert.bind(3, int64_t(row.code_type()));
        bindText(insert, 4, row.has_code(), row.code());
        bindText(insert, 5, row.has_name(), row.name());
        bindText(insert, 6, row.has_pszmark(), row.pszmark());
        insert.exec();
        return true;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

bool insertRow(SQLite::Database& db, const protobuf::codeList_add_repeated& row) {
    try {
        SQLite::Statement insert(db, kInsertStatement);
        return insertRow(insert, row);
    } catch (const SQLite::Exception&) {
        return false;
    }
}

// The batch insert's rules inside a transaction: rows without a code or with a negative market are skipped,
// pinyin is stored upper-case, and with the stored stocks to look in (the lookup) a stored (market, code) is
// skipped, also one the batch itself stored before. False when an insert failed.
bool insertRows(SQLite::Database& db, const std::vector<protobuf::codeList_add_repeated>& rows, StoredStocks* stored) {
    SQLite::Statement insert(db, kInsertStatement);
    bool ok = true;
    for (auto row : rows) {
        if (!row.has_code() || row.market_id() < 0) continue;
        if (row.has_pinyin()) row.set_pinyin(platform::text::uppercase(row.pinyin()));
        if (stored && stored->contains(row.market_id(), row.code())) continue;
        if (!insertRow(insert, row)) {
            ok = false;
            continue;
        }
        if (stored) stored->add(row.market_id(), row.code(), db.getLastInsertRowid());
    }
    return ok;
}

bool insertRows(SQLite::Database& db, const std::vector<protobuf::codeList_add_repeated>& rows, bool queryCodeList) {
    if (!queryCodeList) return insertRows(db, rows, nullptr);
    StoredStocks stored(db);
    return insertRows(db, rows, &stored);
}

bool tableExists(SQLite::Database& db) { return db.tableExists(DB::kTableName); }

void wipe(SQLite::Database& db) {
    if (tableExists(db)) db.exec("delete from CodeList_Table");
}

void deleteRows(SQLite::Database& db, int64_t marketId, const std::string& code) {
    SQLite::Statement remove(db, "DELETE FROM CodeList_Table WHERE nMarketID = ? AND sPszCode = ?");
    remove.bind(1, marketId);
    remove.bind(2, code);
    remove.exec();
}

DB::CodeRow rowOf(SQLite::Statement& select) {
    auto row = std::make_shared<protobuf::codeList_add_repeated>();
    row->set_market_id(select.getColumn(0).getInt());
    if (!select.getColumn(1).isNull()) row->set_pinyin(select.getColumn(1).getString());
    row->set_code_type(select.getColumn(2).getInt());
    if (!select.getColumn(3).isNull()) row->set_code(select.getColumn(3).getString());
    if (!select.getColumn(4).isNull()) row->set_name(select.getColumn(4).getString());
    if (!select.getColumn(5).isNull()) row->set_pszmark(select.getColumn(5).getString());
    return row;
}

using Argument = std::variant<std::string, int64_t>;

// Runs a select with its bound arguments and keys every row by keyOf; a failing statement yields no rows.
template <class KeyOf>
DB::CodeRowsByKey selectRows(DatabaseQueue& q, const std::string& sql, const std::vector<Argument>& arguments,
                             KeyOf keyOf) {
    DB::CodeRowsByKey rows;
    auto error = q.inDatabase([&](SQLite::Database& db) {
        SQLite::Statement select(db, sql);
        for (size_t i = 0; i < arguments.size(); ++i)
            std::visit([&](const auto& a) { select.bind(int(i + 1), a); }, arguments[i]);
        while (select.executeStep()) {
            auto row = rowOf(select);
            rows[keyOf(*row)] = row;
        }
    });
    if (error) rows.clear();
    return rows;
}

std::string documentsKey(const protobuf::codeList_add_repeated& row) {
    return row.code() + "_" + std::to_string(row.market_id());
}

// selectCodeListWithSql: the statement on the shared queue, rows keyed "code_market".
DB::CodeRowsByKey selectCodeListWithSql(const std::string& sql, const std::vector<Argument>& arguments) {
    auto q = queue();
    return q ? selectRows(*q, sql, arguments, documentsKey) : DB::CodeRowsByKey();
}

// A LIKE on one column, in every market or in one.
DB::CodeRowsByKey selectLike(const char* column, const std::string& pattern, int64_t marketId) {
    std::string sql = std::string(kSelectColumns) + " WHERE " + column + " LIKE ?";
    std::vector<Argument> arguments{pattern};
    if (marketId >= 1) {
        sql += " AND nMarketID = ?";
        arguments.emplace_back(marketId);
    }
    return selectCodeListWithSql(sql, arguments);
}

} // namespace

std::string NUV_FMDBCodeListDataBase::databasePath() {
    return NUV_PublicMethod::getDocumentPathWithFileName(kFileName);
}

bool NUV_FMDBCodeListDataBase::createTable() {
    return inDatabase([](SQLite::Database& db) { db.exec(kCreateStatement); });
}

bool NUV_FMDBCodeListDataBase::takeSetAside() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    queueLocked(s);
    return std::exchange(s.setAside, false);
}

bool NUV_FMDBCodeListDataBase::insertCodeListFromProject() {
    const std::string source = NUV_PublicMethod::getMainbundlePathWithFileName(kFileName);
    if (!platform::files::exists(source)) return false;
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    // No connection may stay on the file being replaced.
    if (s.queue) s.queue->close();
    s.queue = nullptr;
    // Copied beside the file and renamed over it: the file is the old list or the new one, whole.
    auto bytes = platform::files::readFile(source);
    const bool copied = bytes.ok() && platform::files::writeAtomically(databasePath(), *bytes).ok();
    queueLocked(s);
    return copied;
}

bool NUV_FMDBCodeListDataBase::insertCodeListWithCodeArray(const std::vector<protobuf::codeList_add_repeated>& rows,
                                                           bool, bool queryCodeList) {
    addCodeData(rows, queryCodeList);
    return true;
}

bool NUV_FMDBCodeListDataBase::addCodeData(const std::vector<protobuf::codeList_add_repeated>& rows,
                                           bool queryCodeList) {
    bool committed = false;
    inTransaction([&](SQLite::Database& db, bool& rollback) {
        rollback = !insertRows(db, rows, queryCodeList);
        committed = !rollback;
    });
    return committed;
}

std::vector<protobuf::codeList_add_repeated>
NUV_FMDBCodeListDataBase::rowsOfDictionaries(const platform::Value& items) {
    std::vector<protobuf::codeList_add_repeated> rows;
    if (const auto* dictionary = items.dictionaryPtr())
        for (const auto& [key, item] : *dictionary)
            if (item.isDictionary()) rows.push_back(NUV_CodeListData::dictionaryToCodeListData(item));
    return rows;
}

bool NUV_FMDBCodeListDataBase::insertCodeListWithMarketID(int64_t marketId, const std::string& pinyin, int64_t codeType,
                                                          const std::string& code, const std::string& name,
                                                          const std::string& mark) {
    protobuf::codeList_add_repeated row;
    row.set_market_id(int32_t(marketId));
    row.set_pinyin(pinyin);
    row.set_code_type(int32_t(codeType));
    row.set_code(code);
    row.set_name(platform::text::trimming(name, platform::text::Controls));
    row.set_pszmark(mark);
    if (selectExistWithMarketID(marketId, code)) return false;
    bool inserted = false;
    inTransaction([&](SQLite::Database& db, bool& rollback) {
        inserted = insertRow(db, row);
        rollback = !inserted;
    });
    return inserted;
}

bool NUV_FMDBCodeListDataBase::insertCodeListWithCategoryCode(int64_t marketId, const std::string& pinyin,
                                                              int64_t codeType, const std::string& code,
                                                              const std::string& name, const std::string& mark) {
    return insertCodeListWithMarketID(marketId, pinyin, codeType, code, name, mark);
}

bool NUV_FMDBCodeListDataBase::deleteCodeListWithMarketID(int64_t marketId, const std::string& code) {
    return inTransaction([&](SQLite::Database& db, bool&) { deleteRows(db, marketId, code); });
}

bool NUV_FMDBCodeListDataBase::deleteAllDataFromAllTabel() {
    return inTransaction([](SQLite::Database& db, bool&) { wipe(db); });
}

bool NUV_FMDBCodeListDataBase::applyCodeListReply(const protobuf::codeList_rep& reply) {
    bool committed = false;
    inTransaction([&](SQLite::Database& db, bool& rollback) {
        // After a wipe there is nothing to look up; the stored stocks are read once, when first needed.
        bool wiped = false;
        std::optional<StoredStocks> stored;
        std::optional<SQLite::Statement> remove;
        for (const auto& entry : reply.del_arr()) {
            if (entry.market_id() < 0 || !entry.has_code()) continue;
            if (entry.code() == "initCodeList") {
                wipe(db);
                wiped = true;
                break;
            }
            if (!stored) {
                stored.emplace(db);
                remove.emplace(db, "DELETE FROM CodeList_Table WHERE keyId = ?");
            }
            for (int64_t keyId : stored->take(entry.market_id(), entry.code())) {
                remove->reset();
                remove->bind(1, keyId);
                remove->exec();
            }
        }
        const std::vector<protobuf::codeList_add_repeated> rows(reply.add_arr().begin(), reply.add_arr().end());
        if (!wiped && !stored) stored.emplace(db);
        rollback = !insertRows(db, rows, wiped ? nullptr : &*stored);
        committed = !rollback;
    });
    return committed;
}

bool NUV_FMDBCodeListDataBase::selectExistCodeListTable() {
    bool any = false;
    inDatabase(
        [&](SQLite::Database& db) { any = SQLite::Statement(db, "select * from CodeList_Table").executeStep(); });
    return any;
}

bool NUV_FMDBCodeListDataBase::selectExistWithMarketID(int64_t marketId, const std::string& code) {
    bool exists = false;
    inDatabase([&](SQLite::Database& db) { exists = existsRow(db, marketId, code); });
    return exists;
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::selectCodeListWithPYCode(const std::string& pinyin, const std::string& code,
                                                                     bool) {
    return selectCodeListWithSql(std::string(kSelectColumns) + " WHERE sPYCode LIKE ? OR sPszCode LIKE ?",
                                 {"%" + pinyin + "%", "%" + code + "%"});
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::selectCodeListWithPYCode(const std::string& pinyin, int64_t marketId) {
    return selectLike("sPYCode", "%" + pinyin + "%", marketId);
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::selectHasPrefixCodeListWithPYCode(const std::string& pinyin,
                                                                              int64_t marketId) {
    return selectLike("sPYCode", pinyin + "%", marketId);
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::selectHasSuffixCodeListWithPYCode(const std::string& pinyin,
                                                                              int64_t marketId) {
    return selectLike("sPYCode", "%" + pinyin, marketId);
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::selectCodeListWithPszCode(const std::string& code, int64_t marketId) {
    return selectLike("sPszCode", "%" + code + "%", marketId);
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::selectHasPrefixCodeListWithPszCode(const std::string& code,
                                                                               int64_t marketId) {
    return selectLike("sPszCode", code + "%", marketId);
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::selectHasSuffixCodeListWithPszCode(const std::string& code,
                                                                               int64_t marketId) {
    return selectLike("sPszCode", "%" + code, marketId);
}

std::vector<DB::CodeRow> NUV_FMDBCodeListDataBase::selectAllCodeListRows() {
    std::vector<CodeRow> rows;
    const bool ok = inDatabase([&](SQLite::Database& db) {
        SQLite::Statement select(db, std::string(kSelectColumns) + " ORDER BY keyId");
        while (select.executeStep()) rows.push_back(rowOf(select));
    });
    if (!ok) rows.clear();
    return rows;
}

DB::CodeRowsByKey NUV_FMDBCodeListDataBase::getCodeListFromLocalFile() {
    const std::string path = NUV_PublicMethod::getMainbundlePathWithFileName(kFileName);
    if (!platform::files::exists(path)) return {};
    auto opened = DatabaseQueue::open(path);
    if (!opened.ok()) return {};
    return selectRows(
        **opened, std::string(kSelectColumns) + " WHERE sPszCode LIKE ?", {std::string("%%")},
        [](const protobuf::codeList_add_repeated& row) { return row.code() + std::to_string(row.market_id()); });
}
