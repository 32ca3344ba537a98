/*
 * Caches older news items and the reader's saved items in one SQLite file, in two separate tables.
 * Every operation goes through withDatabase, which opens the file, makes sure both tables exist,
 * runs the work and closes it again, so no connection is shared and no setup call has to come
 * first. List rows are inserted with id, time and title only; a later update adds the content, and
 * a row with content counts as read. Database errors do not leave the class: they show as false,
 * an empty list or an empty item.
 */
#include "news/older/NUV_FMDBNewsDataBase.h"

#include "foundation/NUV_PublicMethod.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "news/older/NUV_ZiXunContentRes.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>

namespace {

using DB = NUV_FMDBNewsDataBase;

// sTitleID carries no unique constraint, so the database itself would accept the same item twice.
// The exists check before an insert is what keeps one row per title id.
constexpr const char* kCreateZiXun =
    "create table if not exists ZiXunData_Table (keyId integer primary key, sCategoryCode text, sCategoryName text, "
    "sTitleID text, sTime text, sTitle text, sContent text, sSource text, sStockCode text, sShareUrl text);";
// The growing id records the order of saving, which selectCollectZiXun uses for its first sort
// order. titleID is not unique here either.
constexpr const char* kCreateCollect = "create table if not exists KCollectZixun_Table (id integer primary key "
                                       "autoincrement,titleID text, time text, title text, content text, source text)";
// keyId is left out, so SQLite assigns it and each run adds a new row; a row with the same title
// id is not replaced.
constexpr const char* kInsertZiXun =
    "INSERT OR REPLACE INTO ZiXunData_Table (sCategoryCode, sCategoryName, sTitleID, sTime, sTitle, sContent, "
    "sSource, sStockCode, sShareUrl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);";

// Opens the file with both tables, runs the work and closes it; false when it cannot be opened or a statement
// fails.
bool withDatabase(const std::function<void(SQLite::Database&)>& work) {
    try {
        SQLite::Database db(DB::databasePath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Run on every opening, which costs little once the tables exist and lets any method work
        // on a fresh file.
        db.exec(kCreateZiXun);
        db.exec(kCreateCollect);
        work(db);
        return true;
    } catch (const SQLite::Exception&) {
        // Only SQLite errors are turned into false; any other exception from the work passes
        // through to the caller.
        return false;
    }
}

// Columns not filled yet are NULL. Turning them into empty strings spares the readers a separate
// case.
std::string textOf(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

bool exists(SQLite::Database& db, const std::string& titleID) {
    SQLite::Statement query(db, "select sTitleID from ZiXunData_Table where sTitleID = ?");
    query.bind(1, titleID);
    return query.executeStep();
}

void insertRow(SQLite::Database& db, const std::string& categoryCode, const std::string& titleID,
               const std::string& time, const std::string& title) {
    SQLite::Statement insert(db, kInsertZiXun);
    insert.bind(1, categoryCode);
    // Binding without a value stores NULL. Parameters 6 to 9 are never bound, which SQLite also
    // treats as NULL, so selectReadWithTitleId reports such a row as unread.
    insert.bind(2); // no category name, content, source, stock code or share address yet
    insert.bind(3, titleID);
    insert.bind(4, time);
    insert.bind(5, title);
    insert.exec();
}

std::shared_ptr<NUV_ZHZiXunData> rowOf(const std::string& titleID, const std::string& time, const std::string& title) {
    auto row = NUV_ZHZiXunData::create();
    row->titleID = titleID;
    row->time = time;
    row->title = title;
    return row;
}

} // namespace

bool NUV_FMDBNewsDataBase::createTable() {
    // The empty work is enough, because withDatabase creates both tables before running it. The
    // result tells whether the file could be opened and the tables made.
    return withDatabase([](SQLite::Database&) {});
}

bool NUV_FMDBNewsDataBase::createCollectZixunTable() { return createTable(); }

bool NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCode(const std::string& categoryCode,
                                                           const std::vector<std::shared_ptr<NUV_ZHZiXunData>>& rows,
                                                           bool useTransaction) {
    return withDatabase([&](SQLite::Database& db) {
        std::optional<SQLite::Transaction> transaction;
        // With the transaction, an error on the way destroys it uncommitted and rolls back the
        // whole batch. Without it, each insert is final by itself and the rows before the error
        // stay.
        if (useTransaction) transaction.emplace(db);
        for (const auto& row : rows) {
            // Null rows and known ids are skipped, so a refreshed list does not wipe content
            // already stored. An id that occurs twice in the batch is also caught, as the check
            // sees the row just inserted.
            if (row && !exists(db, row->titleID)) insertRow(db, categoryCode, row->titleID, row->time, row->title);
        }
        if (transaction) transaction->commit();
    });
}

bool NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCodeWithTitleIDWithTitleWithTime(const std::string& categoryCode,
                                                                                       const std::string& titleID,
                                                                                       const std::string& title,
                                                                                       const std::string& time) {
    bool inserted = false;
    bool ok = withDatabase([&](SQLite::Database& db) {
        if (exists(db, titleID)) return;
        insertRow(db, categoryCode, titleID, time, title);
        inserted = true;
    });
    // False covers two cases, an id already stored and a database error; the caller cannot tell
    // them apart.
    return ok && inserted;
}

std::vector<std::shared_ptr<NUV_ZHZiXunData>>
NUV_FMDBNewsDataBase::selectZHZiXunDataWithCategoryCode(const std::string& categoryCode) {
    std::vector<std::shared_ptr<NUV_ZHZiXunData>> rows;
    withDatabase([&](SQLite::Database& db) {
        // There is no ORDER BY, so callers must not rely on the order of the rows.
        SQLite::Statement query(db, "select sTitleID, sTime, sTitle from ZiXunData_Table where sCategoryCode = ?");
        query.bind(1, categoryCode);
        while (query.executeStep())
            rows.push_back(rowOf(textOf(query.getColumn(0)), textOf(query.getColumn(1)), textOf(query.getColumn(2))));
    });
    return rows;
}

std::shared_ptr<NUV_ZiXunContentRes> NUV_FMDBNewsDataBase::selectZiXunDataWithTitleId(const std::string& titleID) {
    // The caller gets an item even when the id is unknown or the file cannot be opened, just with
    // nothing filled in. Use selectReadWithTitleId first to know whether there is content.
    auto item = NUV_ZiXunContentRes::create();
    withDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db, "select sCategoryCode, sCategoryName, sTitleID, sTime, sTitle, sContent, sSource, "
                                    "sStockCode, sShareUrl from ZiXunData_Table where sTitleID = ?");
        query.bind(1, titleID);
        if (!query.executeStep()) return;
        item->categoryCode = textOf(query.getColumn(0));
        item->categoryName = textOf(query.getColumn(1));
        item->titleID = textOf(query.getColumn(2));
        item->time = textOf(query.getColumn(3));
        item->title = textOf(query.getColumn(4));
        item->content = textOf(query.getColumn(5));
        item->source = textOf(query.getColumn(6));
        item->stockCode = textOf(query.getColumn(7));
        // For a row that was found, a missing address becomes an empty string and not an absent
        // value.
        item->shareUrl = textOf(query.getColumn(8));
    });
    return item;
}

bool NUV_FMDBNewsDataBase::selectExistWithTitleId(const std::string& titleID) {
    bool found = false;
    withDatabase([&](SQLite::Database& db) { found = exists(db, titleID); });
    return found;
}

bool NUV_FMDBNewsDataBase::selectReadWithTitleId(const std::string& titleID) {
    bool read = false;
    withDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db, "select sContent from ZiXunData_Table where sTitleID = ?");
        query.bind(1, titleID);
        // The step has to come first: without a row there is no column to read. A row whose
        // content is NULL or empty counts as unread.
        read = query.executeStep() && !textOf(query.getColumn(0)).empty();
    });
    return read;
}

bool NUV_FMDBNewsDataBase::updateZiXunDataWithCategoryCode(const std::string& categoryCode,
                                                           const std::string& categoryName, const std::string& titleID,
                                                           const std::string& title, const std::string& content,
                                                           const std::string& source, const std::string& stockCode,
                                                           const std::string& shareUrl) {
    bool updated = false;
    bool ok = withDatabase([&](SQLite::Database& db) {
        // An UPDATE that matches no row still succeeds in SQLite, so the check is needed to report
        // false for an unknown id.
        if (!exists(db, titleID)) return;
        // sTime is not in the list, so the row keeps the time it was inserted with.
        SQLite::Statement update(db, "update ZiXunData_Table set sCategoryCode = ?, sCategoryName = ?, sTitle = ?, "
                                     "sContent = ?, sSource = ?, sStockCode = ?, sShareUrl = ? where sTitleID = ?");
        update.bind(1, categoryCode);
        update.bind(2, categoryName);
        update.bind(3, title);
        update.bind(4, content);
        update.bind(5, source);
        update.bind(6, stockCode);
        update.bind(7, shareUrl);
        update.bind(8, titleID);
        update.exec();
        updated = true;
    });
    return ok && updated;
}

bool NUV_FMDBNewsDataBase::deleteZiXunDataWithCategoryCode(const std::string& categoryCode, int64_t dayAgo) {
    // The select has finished and closed its connection before the loop starts, so the delete
    // below opens the file on its own.
    for (const auto& row : selectZHZiXunDataWithCategoryCode(categoryCode)) {
        // The limit itself is kept: with dayAgo 7, a row for which the day count is 7 stays and
        // one with 8 is past the limit.
        auto date = NUV_PublicMethod::getDateWithString(row->time, "yyyy-MM-dd HH:mm");
        // A time that does not read counts as older than any limit.
        if (date && NUV_PublicMethod::timeIntervalDaySinceDate(*date) <= dayAgo) continue;
        return withDatabase([&](SQLite::Database& db) {
            SQLite::Statement remove(db, "delete from ZiXunData_Table where sTitleID = ?");
            remove.bind(1, row->titleID);
            remove.exec();
        });
    }
    // Reached when the category has no rows or none is past the limit.
    return false;
}

bool NUV_FMDBNewsDataBase::deleteAllDataFromAllTabel() {
    // Clears the cached news only; the items in KCollectZixun_Table stay.
    return withDatabase([](SQLite::Database& db) { db.exec("delete from ZiXunData_Table"); });
}

bool NUV_FMDBNewsDataBase::insertCollectZiXunID(const NUV_ZiXunContentRes& item) {
    return withDatabase([&](SQLite::Database& db) {
        SQLite::Statement insert(db, "INSERT OR REPLACE INTO KCollectZixun_Table (titleID,time,title,content,source) "
                                     "VALUES (?, ?, ?, ?, ?)");
        // Category, stock code and share address have no column in this table, so they are lost
        // when an item is saved.
        insert.bind(1, item.titleID);
        insert.bind(2, item.time);
        insert.bind(3, item.title);
        insert.bind(4, item.content);
        insert.bind(5, item.source);
        insert.exec();
    });
}

bool NUV_FMDBNewsDataBase::deleteCollectZiXunID(const std::string& titleID) {
    return withDatabase([&](SQLite::Database& db) {
        // Matches by title id and not by row id, so it removes every saved row of that item. It
        // also returns true when there was none.
        SQLite::Statement remove(db, "delete from KCollectZixun_Table where titleID = ?");
        remove.bind(1, titleID);
        remove.exec();
    });
}

bool NUV_FMDBNewsDataBase::selectCollectZiXunID(const std::string& titleID) {
    bool found = false;
    withDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db, "select * from KCollectZixun_Table where titleID = ?");
        query.bind(1, titleID);
        found = query.executeStep();
    });
    return found;
}

std::vector<std::shared_ptr<NUV_ZHZiXunData>> NUV_FMDBNewsDataBase::selectCollectZiXun(int64_t page,
                                                                                       int64_t paixuType) {
    // A sort column cannot be bound as a parameter, so paixuType picks one of three fixed
    // statements: 0 for last saved first, 1 for latest time first, 2 for earliest time first.
    // Times are compared as text, which gives the right order as long as they are written year
    // first with padded digits.
    static const char* const kOrders[] = {
        "SELECT * from KCollectZixun_Table ORDER BY id DESC limit ? offset ?",
        "SELECT * from KCollectZixun_Table ORDER BY time DESC limit ? offset ?",
        "SELECT * from KCollectZixun_Table ORDER BY time ASC limit ? offset ?",
    };
    std::vector<std::shared_ptr<NUV_ZHZiXunData>> rows;
    // Guards the array index below; an unknown order gives an empty list without opening the file.
    if (paixuType < 0 || paixuType > 2) return rows;
    withDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db, kOrders[paixuType]);
        query.bind(1, 20);
        // Pages count from 0 and hold 20 rows: page 2 skips 40 and returns rows 41 to 60. A page
        // past the end gives an empty list.
        query.bind(2, page * 20);
        while (query.executeStep()) {
            // Columns are read by name because the statements select all of them, so their
            // position does not matter here.
            rows.push_back(rowOf(textOf(query.getColumn("titleID")), textOf(query.getColumn("time")),
                                 textOf(query.getColumn("title"))));
        }
    });
    return rows;
}
