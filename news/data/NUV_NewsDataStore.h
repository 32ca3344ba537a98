#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DatabaseQueue;
}
class NUV_BaseNewsListModel;
class NUV_NewsDetailModel;
class NUV_NewsListRequestParam;
class NUV_NewsListRequestParamTZRL;
class NUV_NewsListRequestResultTZRL;
class NUV_NewsListTZRLModel;
class NUV_NewsTopic;
class TavGAONewsListItemModel;

// The news store: list, topic and calendar rows with their read marks and details, and the collected news, in
// "NewsCache/newsDataBase.sqlite". Rows are inserted only when their key (news id, function type) is absent and
// never rewritten. Callers make a store object for each operation; the objects share one connection to the file per
// launch (main thread), and every operation runs synchronously on the calling thread. A file SQLite finds damaged
// (no database, or cut short) is moved aside to "newsDataBase.sqlite.damaged" and a fresh one takes its place;
// without a usable file every operation answers as a failed statement (NO, nothing, empty, 0).
class NUV_NewsDataStore : public platform::Object {
    APP_OBJECT(NUV_NewsDataStore, platform::Object)
public:
    using Items = std::vector<std::shared_ptr<NUV_BaseNewsListModel>>;

    // Table types: the operations that name a table by number.
    static constexpr int64_t kNewsTable = 0;
    static constexpr int64_t kTopicTable = 1;
    static constexpr int64_t kCollectTable = 2;

    std::shared_ptr<platform::DatabaseQueue> dbQueue;

    // A store with the news, topic and calendar tables.
    static std::shared_ptr<NUV_NewsDataStore> shardedDataStore();
    // A store with the collection table.
    static std::shared_ptr<NUV_NewsDataStore> shardedCollectDataStore();
    // Closes the shared connection and removes the file; the next store opens a new one.
    static bool clearAllNewsCacheData();

    // Takes the launch's connection to the file (opened on first use) and creates the table once on it.
    void initDBWithPath(const std::string& path, const std::string& tableName, const std::string& creatSQL);
    bool createTableSQL(const std::string& sql, const std::string& name);
    bool isTableExists(const std::string& name);
    // Lets go of the connection; it stays open for the other stores of the launch.
    void close();

    // Lists.
    Items getCachedNewsListItemWithParam(const NUV_NewsListRequestParam& param);
    void saveNewsListItemArray(const Items& items, const std::string& functionType, bool needUpdateReadFlag);
    void saveGAONewsListItemArray(const std::vector<std::shared_ptr<TavGAONewsListItemModel>>& items,
                                  const std::string& functionType, bool needUpdateReadFlag);
    int64_t getCountOfListItemByFunctionType(const std::string& functionType, int64_t tableType);

    // Read marks, by (news id, function type).
    void markSingleNewsToReadedWithNewsId(const std::string& newsId, const std::string& functionType,
                                          int64_t tableType = kNewsTable);
    bool getNewsItemReadStateWithNewsId(const std::string& newsId, const std::string& functionType,
                                        int64_t tableType = kNewsTable);

    // Details, kept only for an existing row.
    bool saveNewsDetailItem(const std::shared_ptr<NUV_NewsDetailModel>& model, const std::string& funType,
                            int64_t tableType);
    bool saveNewsDetailItem(const std::shared_ptr<NUV_NewsDetailModel>& model, const std::string& funType,
                            const std::string& tableName);
    std::shared_ptr<NUV_NewsDetailModel>
    getCachedCommonNewsDetailItemWithNewsID(const std::string& newsId, const std::string& funType, int64_t tableType);
    std::shared_ptr<NUV_NewsDetailModel> getCachedNewsDetailItemWithNewsID(const std::string& newsId,
                                                                           const std::string& funType,
                                                                           const std::string& tableName);

    // Topic pages: the page as the row's detail, its items in the topic table.
    bool saveTopicListModel(const std::shared_ptr<NUV_NewsTopic>& model, const std::string& funType,
                            const std::string& newsId, int64_t tableType);
    bool saveTopicDetailListModel(const std::shared_ptr<NUV_NewsTopic>& model, const std::string& newsId,
                                  const std::string& funType, const std::string& tableName);
    std::shared_ptr<NUV_NewsTopic> getCachedDetailItemWithNewsID(const std::string& newsId, const std::string& funType,
                                                                 int64_t tableType);
    std::shared_ptr<NUV_NewsTopic> getCachedTopicDetailItemWithNewsID(const std::string& newsId,
                                                                      const std::string& funType);
    std::shared_ptr<NUV_NewsTopic> getCachedDetailDictFromTabel(const std::string& tableName, const std::string& newsId,
                                                                const std::string& funType);

    // The investment calendar.
    void saveNewsTZRLDataArray(const std::vector<std::shared_ptr<NUV_NewsListTZRLModel>>& items,
                               const std::string& functionType, bool bIsTodayNews);
    std::shared_ptr<NUV_NewsListRequestResultTZRL>
    getTZRLCachedNewsListItemWithParam(const NUV_NewsListRequestParamTZRL& param);

    // Collections (on a store from shardedCollectDataStore).
    bool collectSingleWholeNewsWithNewsID(const std::string& newsId, const std::string& funType,
                                          const std::shared_ptr<NUV_NewsDetailModel>& detail, int64_t tableType);
    bool collectGAONewsWithNewsID(const std::string& newsId, const std::string& funType,
                                  const std::shared_ptr<NUV_NewsDetailModel>& detail, int64_t tableType);
    bool collectSingleWholeNewsWithNewsID(const std::string& newsId, const std::string& funType,
                                          const std::shared_ptr<NUV_NewsDetailModel>& detail,
                                          const std::string& tableName);
    std::optional<std::string> getNewsListItemJSONStringByID(const std::string& newsId, const std::string& funType,
                                                             const std::string& tableName);
    bool deleteCollectedNewsWithNewsID(const std::string& newsId, const std::string& funType);
    bool deleteAllCollectedNews();
    bool newsHasCollectedWithNewsID(const std::string& newsId, const std::string& funType);
    // One page of collected items as dictionaries, highest news id first.
    platform::ValueArray getCollectedNewsListWithPageNum(int64_t pageNum, int64_t pageNewsCount);
    Items getCollectedNews();

    // The key a topic item is stored, marked and read under: its function type, its topic when that is empty.
    static std::string topicItemKey(const NUV_BaseNewsListModel& item);

protected:
    NUV_NewsDataStore() = default;
    void init() {}
};
