#include "news/data/NUV_NewsDataStore.h"

#include "foundation/NUV_FilePathTool.h"
#include "news/NUV_FMDBDataBase.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataBaseTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestParamTZRL.h"
#include "news/data/NUV_NewsListRequestResultTZRL.h"
#include "news/data/NUV_NewsTopic.h"
#include "news/data/TavGAONewsListItemModel.h"
#include "platform/core/Clock.h"
#include "platform/core/DatabaseQueue.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace {

using platform::Value;

constexpr const char* kNewsTableName = "NewsTable";
constexpr const char* kTopicTableName = "TopicTable";
constexpr const char* kTZRLTableName = "NewsTZRL";
constexpr const char* kCollectTableName = "CollectTable";

constexpr const char* kCreateNewsTable =
    "CREATE TABLE IF NOT EXISTS %@ ( newsID TEXT NOT NULL, created_time TEXT NOT NULL, function_type TEXT NOT "
    "NULL, item_json TEXT NOT NULL, read_flag BOOLEAN DEFAULT NO, detail_item_json TEXT,stock_code "
    "TEXT,PRIMARY KEY(newsID, function_type))";
constexpr const char* kCreateTZRLTable =
    "CREATE TABLE IF NOT EXISTS %@ ( newsID TEXT NOT NULL, created_time TEXT NOT NULL, function_type TEXT NOT "
    "NULL, item_json TEXT , date_flag BOOLEAN DEFAULT NO,PRIMARY KEY(newsID, function_type))";

// Only these fixed names are ever put into statement text.
std::optional<std::string> tableNameOf(int64_t tableType) {
    switch (tableType) {
    case NUV_NewsDataStore::kNewsTable: return kNewsTableName;
    case NUV_NewsDataStore::kTopicTable: return kTopicTableName;
    case NUV_NewsDataStore::kCollectTable: return kCollectTableName;
    default: return std::nullopt;
    }
}

std::string withTable(const std::string& statement, const std::string& table) {
    std::string out = statement;
    for (size_t at = out.find("%@"); at != std::string::npos; at = out.find("%@", at + table.size())) {
        out.replace(at, 2, table);
    }
    return out;
}

// The insert time of a row.
std::string nowText() { return platform::DateFormatter::format(platform::Clock::now(), "yyyy-MM-dd HH:mm:ss"); }

template <class Model>
std::optional<std::string> compactJson(const Model& model) {
    auto json = platform::json::write(platform::json::toDictionary(model));
    if (!json.ok()) return std::nullopt;
    return std::move(json.value());
}

template <class Model>
std::shared_ptr<Model> modelOfColumn(const SQLite::Column& column) {
    if (column.isNull()) return nullptr;
    return platform::json::toModel<Model>(Value(column.getString()));
}

bool rowExists(SQLite::Database& db, const std::string& table, const std::string& newsId,
               const std::string& functionType) {
    SQLite::Statement query(db, withTable("SELECT * from %@ where newsID = ? AND function_type = ? Limit 1", table));
    query.bind(1, newsId);
    query.bind(2, functionType);
    return query.executeStep();
}

bool readState(SQLite::Database& db, const std::string& table, const std::string& newsId,
               const std::string& functionType) {
    SQLite::Statement query(
        db, withTable("SELECT read_flag from %@ where newsID = ? AND function_type = ? Limit 1", table));
    query.bind(1, newsId);
    query.bind(2, functionType);
    return query.executeStep() && query.getColumn(0).getInt() != 0;
}

using Bound = std::variant<std::string, int>;

// Runs one statement of the table with the values bound in order.
void execute(SQLite::Database& db, const char* statement, const std::string& table, const std::vector<Bound>& values) {
    SQLite::Statement query(db, withTable(statement, table));
    int index = 1;
    for (const auto& value : values) std::visit([&](const auto& v) { query.bind(index++, v); }, value);
    query.exec();
}

void insertItem(SQLite::Database& db, const std::string& table, const std::string& newsId, const std::string& json,
                const std::string& created, const std::string& functionType, bool read, const std::string& stockCode) {
    execute(db,
            "INSERT INTO %@ (newsID, item_json, created_time, function_type, read_flag, stock_code) values (?, ?, ?, "
            "?, ?, ?)",
            table, {newsId, json, created, functionType, read ? 1 : 0, stockCode});
}

std::string withoutUnderscores(std::string code) {
    code.erase(std::remove(code.begin(), code.end(), '_'), code.end());
    return code;
}

// The store's one connection per launch: opening the file and creating its tables cost as much as a page read, and
// every operation makes a store. Tables are created once per connection, again after a failed create.
struct SharedConnection {
    std::shared_ptr<platform::DatabaseQueue> queue;
    std::vector<std::string> madeTables;

    static SharedConnection& current() { return *platform::LaunchScope::shared<SharedConnection>(); }

    // A damaged file would fail every statement for the rest of the launch and every launch after: it goes aside
    // and a fresh file starts.
    std::shared_ptr<platform::DatabaseQueue> queueFor(const std::string& path) {
        if (queue && queue->path() == path) return queue;
        close();
        std::optional<int64_t> failure;
        queue = open(path, failure);
        if (failure && NUV_FMDBDataBase::isDamagedFileError(*failure)) {
            close();
            NUV_FMDBDataBase::moveDamagedFileAside(path);
            queue = open(path, failure);
        }
        return queue;
    }

    // A connection on the file, none when the file cannot be opened or read (`failure` then holds the code).
    static std::shared_ptr<platform::DatabaseQueue> open(const std::string& path, std::optional<int64_t>& failure) {
        failure.reset();
        // Operations run synchronously on their caller's thread: no thread of the connection's own.
        auto opened = platform::DatabaseQueue::open(path, platform::DatabaseQueue::Runs::OnCallingThread);
        if (!opened.ok()) {
            failure = opened.error().code;
            return nullptr;
        }
        // The schema is read with the first statement: a file that is no database, or is cut short, says so here.
        auto error = (*opened)->inDatabase([](SQLite::Database& db) { db.exec("SELECT count(*) FROM sqlite_master"); });
        if (!error) return *opened;
        failure = error->code;
        (*opened)->close();
        return nullptr;
    }

    void close() {
        if (queue) queue->close();
        queue.reset();
        madeTables.clear();
    }
};

} // namespace

std::shared_ptr<NUV_NewsDataStore> NUV_NewsDataStore::shardedDataStore() {
    auto store = create();
    auto path = NUV_NewsDataBaseTool::newsDataBasePath();
    if (!path) return store;
    store->initDBWithPath(*path, kNewsTableName, kCreateNewsTable);
    store->createTableSQL(kCreateNewsTable, kTopicTableName);
    store->createTableSQL(kCreateTZRLTable, kTZRLTableName);
    return store;
}

std::shared_ptr<NUV_NewsDataStore> NUV_NewsDataStore::shardedCollectDataStore() {
    auto store = create();
    if (auto path = NUV_NewsDataBaseTool::newsDataBasePath()) {
        store->initDBWithPath(*path, kCollectTableName, kCreateNewsTable);
    }
    return store;
}

bool NUV_NewsDataStore::clearAllNewsCacheData() {
    // A connection left on the removed file would write where no later launch reads.
    SharedConnection::current().close();
    auto path = NUV_NewsDataBaseTool::newsDataBasePath();
    return path && NUV_FilePathTool::removeFileWithPath(*path);
}

void NUV_NewsDataStore::initDBWithPath(const std::string& path, const std::string& tableName,
                                       const std::string& creatSQL) {
    close();
    dbQueue = SharedConnection::current().queueFor(path);
    createTableSQL(creatSQL, tableName);
}

bool NUV_NewsDataStore::createTableSQL(const std::string& sql, const std::string& name) {
    if (!dbQueue) return false;
    auto& shared = SharedConnection::current();
    const bool onShared = shared.queue == dbQueue;
    if (onShared && std::find(shared.madeTables.begin(), shared.madeTables.end(), name) != shared.madeTables.end()) {
        return true;
    }
    if (dbQueue->inDatabase([&](SQLite::Database& db) { db.exec(withTable(sql, name)); })) return false;
    if (onShared) shared.madeTables.push_back(name);
    return true;
}

bool NUV_NewsDataStore::isTableExists(const std::string& name) {
    bool exists = false;
    if (dbQueue) dbQueue->inDatabase([&](SQLite::Database& db) { exists = db.tableExists(name); });
    return exists;
}

void NUV_NewsDataStore::close() { dbQueue.reset(); }

NUV_NewsDataStore::Items NUV_NewsDataStore::getCachedNewsListItemWithParam(const NUV_NewsListRequestParam& param) {
    Items items;
    if (!dbQueue) return items;
    const std::string functionType = param.storageFunctionType();
    const int64_t count = platform::text::integerValue(param.req_count.value_or("20"));
    const std::string sinceId = param.req_sinceId.value_or("");
    const bool laterPage = platform::text::integerValue(sinceId) >= 1;
    const bool byStock = param.req_stockCode && !param.req_stockCode->empty() && functionType != "S4";
    std::string sql = "SELECT * from newsTable where function_type = ?";
    if (byStock) sql += " AND stock_code = ?";
    if (laterPage) sql += " AND newsID < ?";
    sql += " ORDER BY newsID DESC limit ?";
    dbQueue->inDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db, sql);
        int index = 1;
        query.bind(index++, functionType);
        if (byStock) query.bind(index++, *param.req_stockCode);
        if (laterPage) query.bind(index++, sinceId);
        query.bind(index, count);
        while (query.executeStep()) {
            auto item = modelOfColumn<NUV_BaseNewsListModel>(query.getColumn("item_json"));
            if (!item) continue;
            item->isReaded = query.getColumn("read_flag").getInt() != 0;
            item->isUnfold = false;
            items.push_back(std::move(item));
        }
    });
    return items;
}

void NUV_NewsDataStore::saveNewsListItemArray(const Items& items, const std::string& functionType, bool) {
    if (!dbQueue) return;
    const std::string created = nowText();
    dbQueue->inTransaction([&](SQLite::Database& db, bool&) {
        for (const auto& item : items) {
            if (!item) continue;
            auto json = compactJson(*item);
            const std::string newsId = item->newsId.value_or("");
            if (!json || rowExists(db, kNewsTableName, newsId, functionType)) continue;
            // The stored row's stock code loses its "_"; the item and its JSON keep it, since the rows on screen
            // read the market from it.
            insertItem(db, kNewsTableName, newsId, *json, created, functionType, item->isReaded,
                       withoutUnderscores(item->code.value_or("")));
        }
    });
}

void NUV_NewsDataStore::saveGAONewsListItemArray(const std::vector<std::shared_ptr<TavGAONewsListItemModel>>& items,
                                                 const std::string& functionType, bool) {
    if (!dbQueue) return;
    const std::string created = nowText();
    dbQueue->inTransaction([&](SQLite::Database& db, bool&) {
        for (const auto& item : items) {
            if (!item) continue;
            auto json = compactJson(*item);
            const std::string newsId = item->newsID.value_or("");
            if (!json || rowExists(db, kNewsTableName, newsId, functionType)) continue;
            execute(db,
                    "INSERT INTO %@ (newsID, item_json, created_time, function_type, read_flag) values (?, ?, ?, ?, ?)",
                    kNewsTableName, {newsId, *json, created, functionType, item->isReaded ? 1 : 0});
        }
    });
}

int64_t NUV_NewsDataStore::getCountOfListItemByFunctionType(const std::string& functionType, int64_t tableType) {
    int64_t count = 0;
    auto table = tableNameOf(tableType);
    if (!dbQueue || !table) return count;
    dbQueue->inDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db, withTable("SELECT count(*) as num from %@ where function_type = ?", *table));
        query.bind(1, functionType);
        if (query.executeStep()) count = query.getColumn(0).getInt64();
    });
    return count;
}

void NUV_NewsDataStore::markSingleNewsToReadedWithNewsId(const std::string& newsId, const std::string& functionType,
                                                         int64_t tableType) {
    auto table = tableNameOf(tableType);
    if (!dbQueue || !table) return;
    dbQueue->inDatabase([&](SQLite::Database& db) {
        SQLite::Statement update(
            db, withTable("UPDATE %@ SET read_flag = ? Where newsID = ? AND function_type = ?", *table));
        update.bind(1, 1);
        update.bind(2, newsId);
        update.bind(3, functionType);
        update.exec();
    });
}

bool NUV_NewsDataStore::getNewsItemReadStateWithNewsId(const std::string& newsId, const std::string& functionType,
                                                       int64_t tableType) {
    bool read = false;
    auto table = tableNameOf(tableType);
    if (!dbQueue || !table) return read;
    dbQueue->inDatabase([&](SQLite::Database& db) { read = readState(db, *table, newsId, functionType); });
    return read;
}

bool NUV_NewsDataStore::saveNewsDetailItem(const std::shared_ptr<NUV_NewsDetailModel>& model,
                                           const std::string& funType, int64_t tableType) {
    auto table = tableNameOf(tableType);
    return table && saveNewsDetailItem(model, funType, *table);
}

namespace {
// Writes the detail JSON of an existing row; false when the statement fails or no row has the key.
bool updateDetail(platform::DatabaseQueue& queue, const std::string& table, const std::string& json,
                  const std::string& newsId, const std::string& funType) {
    bool changed = false;
    auto error = queue.inDatabase([&](SQLite::Database& db) {
        SQLite::Statement update(
            db, withTable("UPDATE %@ SET detail_item_json = ? Where newsID = ? AND function_type = ?", table));
        update.bind(1, json);
        update.bind(2, newsId);
        update.bind(3, funType);
        changed = update.exec() > 0;
    });
    return !error && changed;
}

std::optional<std::string> detailJson(platform::DatabaseQueue& queue, const std::string& table,
                                      const std::string& newsId, const std::string& funType) {
    std::optional<std::string> json;
    queue.inDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(
            db, withTable("SELECT detail_item_json from %@ where newsID = ? AND function_type = ? Limit 1", table));
        query.bind(1, newsId);
        query.bind(2, funType);
        if (query.executeStep() && !query.getColumn(0).isNull()) json = query.getColumn(0).getString();
    });
    return json;
}
} // namespace

bool NUV_NewsDataStore::saveNewsDetailItem(const std::shared_ptr<NUV_NewsDetailModel>& model,
                                           const std::string& funType, const std::string& tableName) {
    if (!model || !dbQueue) return false;
    auto json = compactJson(*model);
    return json && updateDetail(*dbQueue, tableName, *json, model->newsId.value_or(""), funType);
}

std::shared_ptr<NUV_NewsDetailModel>
NUV_NewsDataStore::getCachedCommonNewsDetailItemWithNewsID(const std::string& newsId, const std::string& funType,
                                                           int64_t tableType) {
    auto table = tableNameOf(tableType);
    return table ? getCachedNewsDetailItemWithNewsID(newsId, funType, *table) : nullptr;
}

std::shared_ptr<NUV_NewsDetailModel>
NUV_NewsDataStore::getCachedNewsDetailItemWithNewsID(const std::string& newsId, const std::string& funType,
                                                     const std::string& tableName) {
    if (!dbQueue) return nullptr;
    auto json = detailJson(*dbQueue, tableName, newsId, funType);
    return json ? platform::json::toModel<NUV_NewsDetailModel>(Value(*json)) : nullptr;
}

std::string NUV_NewsDataStore::topicItemKey(const NUV_BaseNewsListModel& item) {
    if (item.funType && !item.funType->empty()) return *item.funType;
    return item.topic.value_or("");
}

bool NUV_NewsDataStore::saveTopicListModel(const std::shared_ptr<NUV_NewsTopic>& model, const std::string& funType,
                                           const std::string& newsId, int64_t tableType) {
    auto table = tableNameOf(tableType);
    return table && saveTopicDetailListModel(model, newsId, funType, *table);
}

bool NUV_NewsDataStore::saveTopicDetailListModel(const std::shared_ptr<NUV_NewsTopic>& model, const std::string& newsId,
                                                 const std::string& funType, const std::string& tableName) {
    if (!model || !dbQueue) return false;
    auto json = compactJson(*model);
    if (!json) return false;
    bool ok = updateDetail(*dbQueue, tableName, *json, newsId, funType);
    if (!model->news) return ok;
    const std::string created = nowText();
    auto error = dbQueue->inTransaction([&](SQLite::Database& db, bool&) {
        for (const auto& section : model->news->sections) {
            if (!section) continue;
            for (const auto& item : section->list) {
                if (!item) continue;
                auto itemJson = compactJson(*item);
                const std::string id = item->newsId.value_or("");
                const std::string key = topicItemKey(*item);
                if (!itemJson || rowExists(db, kTopicTableName, id, key)) continue;
                insertItem(db, kTopicTableName, id, *itemJson, created, key, item->isReaded, "");
                ok = true;
            }
        }
    });
    return ok && !error;
}

std::shared_ptr<NUV_NewsTopic> NUV_NewsDataStore::getCachedDetailItemWithNewsID(const std::string& newsId,
                                                                                const std::string& funType,
                                                                                int64_t tableType) {
    auto table = tableNameOf(tableType);
    return table ? getCachedDetailDictFromTabel(*table, newsId, funType) : nullptr;
}

std::shared_ptr<NUV_NewsTopic> NUV_NewsDataStore::getCachedTopicDetailItemWithNewsID(const std::string& newsId,
                                                                                     const std::string& funType) {
    return getCachedDetailDictFromTabel(kTopicTableName, newsId, funType);
}

std::shared_ptr<NUV_NewsTopic> NUV_NewsDataStore::getCachedDetailDictFromTabel(const std::string& tableName,
                                                                               const std::string& newsId,
                                                                               const std::string& funType) {
    if (!dbQueue) return nullptr;
    auto json = detailJson(*dbQueue, tableName, newsId, funType);
    auto topic = json ? platform::json::toModel<NUV_NewsTopic>(Value(*json)) : nullptr;
    if (!topic || !topic->news) return topic;
    dbQueue->inDatabase([&](SQLite::Database& db) {
        for (const auto& section : topic->news->sections) {
            if (!section) continue;
            for (const auto& item : section->list) {
                if (item)
                    item->isReaded = readState(db, kTopicTableName, item->newsId.value_or(""), topicItemKey(*item));
            }
        }
    });
    return topic;
}

void NUV_NewsDataStore::saveNewsTZRLDataArray(const std::vector<std::shared_ptr<NUV_NewsListTZRLModel>>& items,
                                              const std::string& functionType, bool bIsTodayNews) {
    if (!dbQueue) return;
    const std::string created = nowText();
    dbQueue->inTransaction([&](SQLite::Database& db, bool&) {
        for (const auto& item : items) {
            if (!item) continue;
            auto json = compactJson(*item);
            const std::string newsId = item->newsId.value_or("");
            if (!json || rowExists(db, kTZRLTableName, newsId, functionType)) continue;
            execute(db,
                    "INSERT INTO %@ (newsID, item_json, created_time, function_type, date_flag) values (?, ?, ?, ?, ?)",
                    kTZRLTableName, {newsId, *json, created, functionType, bIsTodayNews ? 1 : 0});
        }
    });
}

std::shared_ptr<NUV_NewsListRequestResultTZRL>
NUV_NewsDataStore::getTZRLCachedNewsListItemWithParam(const NUV_NewsListRequestParamTZRL& param) {
    auto result = NUV_NewsListRequestResultTZRL::create();
    if (!dbQueue) return result;
    dbQueue->inDatabase([&](SQLite::Database& db) {
        for (int flag : {1, 0}) {
            SQLite::Statement query(
                db, "SELECT * from NewsTZRL where function_type = ? AND date_flag = ? ORDER BY newsID ASC");
            query.bind(1, param.type.value_or(""));
            query.bind(2, flag);
            auto& into = flag ? result->todayNews : result->elseNews;
            while (query.executeStep()) {
                if (auto item = modelOfColumn<NUV_NewsListTZRLModel>(query.getColumn("item_json"))) {
                    into.push_back(std::move(item));
                }
            }
        }
    });
    return result;
}

bool NUV_NewsDataStore::collectSingleWholeNewsWithNewsID(const std::string& newsId, const std::string& funType,
                                                         const std::shared_ptr<NUV_NewsDetailModel>& detail,
                                                         int64_t tableType) {
    auto table = tableNameOf(tableType);
    return table && collectSingleWholeNewsWithNewsID(newsId, funType, detail, *table);
}

bool NUV_NewsDataStore::collectGAONewsWithNewsID(const std::string& newsId, const std::string& funType,
                                                 const std::shared_ptr<NUV_NewsDetailModel>& detail,
                                                 int64_t tableType) {
    return collectSingleWholeNewsWithNewsID(newsId, funType, detail, tableType);
}

bool NUV_NewsDataStore::collectSingleWholeNewsWithNewsID(const std::string& newsId, const std::string& funType,
                                                         const std::shared_ptr<NUV_NewsDetailModel>& detail,
                                                         const std::string& tableName) {
    if (!dbQueue) return false;
    auto itemJson = getNewsListItemJSONStringByID(newsId, funType, tableName);
    if (!itemJson && detail) {
        // An item opened where no list stored it (the home page, a push): its row is made from the detail.
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = newsId;
        item->funType = funType;
        item->title = detail->title;
        item->sTime = detail->time;
        item->source = detail->source;
        item->digest = detail->digest;
        itemJson = compactJson(*item);
    }
    if (!itemJson) return false;
    const std::string created = nowText();
    auto error = dbQueue->inDatabase([&](SQLite::Database& db) {
        execute(db,
                "INSERT INTO %@ (newsID, item_json, created_time, function_type, read_flag, detail_item_json) values "
                "(?, ?, ?, ?, ?, ?)",
                kCollectTableName, {newsId, *itemJson, created, funType, 0, std::string()});
    });
    return !error;
}

std::optional<std::string> NUV_NewsDataStore::getNewsListItemJSONStringByID(const std::string& newsId,
                                                                            const std::string& funType,
                                                                            const std::string& tableName) {
    std::optional<std::string> json;
    if (!dbQueue) return json;
    dbQueue->inDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(
            db, withTable("SELECT item_json from %@ where newsID = ? AND function_type = ? Limit 1", tableName));
        query.bind(1, newsId);
        query.bind(2, funType);
        if (query.executeStep() && !query.getColumn(0).isNull()) json = query.getColumn(0).getString();
    });
    return json;
}

bool NUV_NewsDataStore::deleteCollectedNewsWithNewsID(const std::string& newsId, const std::string& funType) {
    if (!dbQueue) return false;
    return !dbQueue->inDatabase([&](SQLite::Database& db) {
        SQLite::Statement remove(db,
                                 withTable("DELETE from %@ where newsID = ? AND function_type = ?", kCollectTableName));
        remove.bind(1, newsId);
        remove.bind(2, funType);
        remove.exec();
    });
}

bool NUV_NewsDataStore::deleteAllCollectedNews() {
    if (!dbQueue) return false;
    return !dbQueue->inDatabase([&](SQLite::Database& db) { db.exec(withTable("DELETE from %@", kCollectTableName)); });
}

bool NUV_NewsDataStore::newsHasCollectedWithNewsID(const std::string& newsId, const std::string& funType) {
    return getNewsListItemJSONStringByID(newsId, funType, kCollectTableName).has_value();
}

platform::ValueArray NUV_NewsDataStore::getCollectedNewsListWithPageNum(int64_t pageNum, int64_t pageNewsCount) {
    platform::ValueArray page;
    if (!dbQueue) return page;
    dbQueue->inDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db,
                                withTable("SELECT * from %@ ORDER BY newsID DESC limit ? offset ?", kCollectTableName));
        query.bind(1, pageNewsCount);
        query.bind(2, pageNewsCount * pageNum);
        while (query.executeStep()) {
            auto parsed = platform::json::parse(query.getColumn("item_json").getString());
            if (parsed.ok()) page.push_back(std::move(parsed.value()));
        }
    });
    return page;
}

NUV_NewsDataStore::Items NUV_NewsDataStore::getCollectedNews() {
    Items items;
    if (!dbQueue) return items;
    dbQueue->inDatabase([&](SQLite::Database& db) {
        SQLite::Statement query(db, withTable("SELECT * from %@ ", kCollectTableName));
        while (query.executeStep()) {
            if (auto item = modelOfColumn<NUV_BaseNewsListModel>(query.getColumn("item_json"))) {
                items.push_back(std::move(item));
            }
        }
    });
    return items;
}
