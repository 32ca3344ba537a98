#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDataBaseTool.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestParamTZRL.h"
#include "news/data/NUV_NewsListRequestResultTZRL.h"
#include "news/data/NUV_NewsTopic.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "support/TempAppHome.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using platform::Value;
using Store = NUV_NewsDataStore;

namespace {

std::shared_ptr<NUV_BaseNewsListModel> item(const std::string& id, const std::string& code = "",
                                            const std::string& title = "t") {
    auto m = NUV_BaseNewsListModel::create();
    m->newsId = id;
    m->funType = "N1";
    m->title = title;
    if (!code.empty()) m->code = code;
    return m;
}

std::shared_ptr<NUV_NewsListRequestParam> page(const std::string& funType, std::optional<std::string> stock = {},
                                               std::optional<std::string> count = {}) {
    auto p = NUV_NewsListRequestParam::create();
    p->req_funType = funType;
    p->req_stockCode = std::move(stock);
    if (count) p->req_count = *count;
    return p;
}

std::vector<std::string> ids(const Store::Items& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i->newsId.value_or("?"));
    return out;
}

std::string storePath() { return *NUV_NewsDataBaseTool::newsDataBasePath(); }

// A statement on the file as another program would run it.
std::string column(const std::string& sql) {
    SQLite::Database db(storePath());
    SQLite::Statement q(db, sql);
    return q.executeStep() && !q.getColumn(0).isNull() ? q.getColumn(0).getString() : "<none>";
}

} // namespace

TEST(NewsStore, ListRowsAreInsertedOnceAndReadBackByColumn) {
    auto first = item("0003", "600000_1", "first");
    first->isReaded = true;
    Store::shardedDataStore()->saveNewsListItemArray({first, item("0001", "000001_2"), item("0002", "600000_1")}, "N1",
                                                     true);
    Store::shardedDataStore()->saveNewsListItemArray({item("0003", "", "second")}, "N1", false);
    Store::shardedDataStore()->saveNewsListItemArray({item("0009", "600000_1")}, "S4", false);
    for (int i = 10; i < 14; ++i)
        Store::shardedDataStore()->saveNewsListItemArray({item("00" + std::to_string(i))}, "S4", false);

    // The first JSON and flag stay; "_" leaves only the stock code column, not the item or its JSON.
    EXPECT_EQ(first->code, "600000_1");
    EXPECT_EQ(column("SELECT stock_code FROM NewsTable WHERE newsID='0003'"), "6000001");
    EXPECT_NE(column("SELECT item_json FROM NewsTable WHERE newsID='0003'").find("\"code\":\"600000_1\""),
              std::string::npos);
    EXPECT_EQ(column("SELECT count(*) FROM NewsTable WHERE newsID='0003'"), "1");

    struct Case {
        std::shared_ptr<NUV_NewsListRequestParam> param;
        std::vector<std::string> expected;
    };
    for (const auto& c : std::vector<Case>{
             {page("N1"), {"0003", "0002", "0001"}},
             {page("N1", "6000001"), {"0003", "0002"}},
             {page("N1", "600000_1"), {}},
             {page("S4", "600000_1_000001_2"), {"0013", "0012", "0011", "0010", "0009"}},
             {page("S4", std::nullopt, "3"), {"0013", "0012", "0011"}},
             {page("N3"), {}},
         }) {
        auto items = Store::shardedDataStore()->getCachedNewsListItemWithParam(*c.param);
        EXPECT_EQ(ids(items), c.expected)
            << c.param->req_funType.value_or("") << " " << c.param->req_stockCode.value_or("");
    }
    auto stored = Store::shardedDataStore()->getCachedNewsListItemWithParam(*page("N1"));
    EXPECT_EQ(stored[0]->title, "first");
    EXPECT_TRUE(stored[0]->isReaded);
    EXPECT_FALSE(stored[1]->isReaded);

    auto later = page("S4");
    later->req_sinceId = "0012";
    EXPECT_EQ(ids(Store::shardedDataStore()->getCachedNewsListItemWithParam(*later)),
              (std::vector<std::string>{"0011", "0010", "0009"}));
    EXPECT_EQ(Store::shardedDataStore()->getCountOfListItemByFunctionType("S4", Store::kNewsTable), 5);
}

TEST(NewsStore, ReadMarksBelongToTheIdAndTheType) {
    Store::shardedDataStore()->saveNewsListItemArray({item("7")}, "N1", false);
    Store::shardedDataStore()->saveNewsListItemArray({item("7")}, "N5", false);
    Store::shardedDataStore()->markSingleNewsToReadedWithNewsId("7", "N5");
    auto store = Store::shardedDataStore();
    EXPECT_TRUE(store->getNewsItemReadStateWithNewsId("7", "N5"));
    EXPECT_FALSE(store->getNewsItemReadStateWithNewsId("7", "N1"));
    EXPECT_FALSE(store->getNewsItemReadStateWithNewsId("8", "N1"));
    EXPECT_FALSE(store->getNewsItemReadStateWithNewsId("7", "N5", 9)); // no such table
    EXPECT_TRUE(store->getCachedNewsListItemWithParam(*page("N5")).at(0)->isReaded);
    EXPECT_FALSE(store->getCachedNewsListItemWithParam(*page("N1")).at(0)->isReaded);
}

TEST(NewsStore, DetailsAreKeptOnlyForStoredRows) {
    auto detail = platform::json::toModel<NUV_NewsDetailModel>(
        Value(std::string(R"({"newsId":"5","title":"d","news":{"body":"b","images":[{"src":"x"}]}})")));
    auto store = Store::shardedDataStore();
    EXPECT_FALSE(store->saveNewsDetailItem(detail, "N1", Store::kNewsTable));
    EXPECT_FALSE(store->getCachedCommonNewsDetailItemWithNewsID("5", "N1", Store::kNewsTable));
    store->saveNewsListItemArray({item("5")}, "N1", false);
    EXPECT_TRUE(store->saveNewsDetailItem(detail, "N1", Store::kNewsTable));
    EXPECT_FALSE(store->saveNewsDetailItem(detail, "N1", 7));
    auto back = store->getCachedCommonNewsDetailItemWithNewsID("5", "N1", Store::kNewsTable);
    ASSERT_TRUE(back && back->news);
    EXPECT_EQ(back->news->images.at(0)->src, "x");
    EXPECT_FALSE(store->getCachedCommonNewsDetailItemWithNewsID("5", "N5", Store::kNewsTable));
}

TEST(NewsStore, TopicItemsAreStoredMarkedAndReadUnderOneKey) {
    auto topic = platform::json::toModel<NUV_NewsTopic>(Value(
        std::string(R"({"news":{"header":[{"banner":"b"}],"sections":[{"section":"s","list":[)"
                    R"({"newsId":"1","funType":"N1","topic":"T9"},{"newsId":"2","funType":"","topic":"T9"}]}]}})")));
    auto store = Store::shardedDataStore();
    store->saveNewsListItemArray({item("T9")}, "N1", false);
    EXPECT_TRUE(store->saveTopicListModel(topic, "N1", "T9", Store::kNewsTable));
    // The topic screen marks by the item's function type; an item without one goes by its topic.
    store->markSingleNewsToReadedWithNewsId("1", "N1", Store::kTopicTable);
    store->markSingleNewsToReadedWithNewsId("2", "T9", Store::kTopicTable);
    auto back = Store::shardedDataStore()->getCachedDetailItemWithNewsID("T9", "N1", Store::kNewsTable);
    ASSERT_TRUE(back && back->news);
    const auto& list = back->news->sections.at(0)->list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]->isReaded);
    EXPECT_TRUE(list[1]->isReaded);
    EXPECT_EQ(back->news->header.at(0)->banner, "b");
}

TEST(NewsStore, CalendarRowsKeepTheirFirstDay) {
    auto day = [](const std::string& id) {
        auto m = NUV_NewsListTZRLModel::create();
        m->newsId = id;
        m->title = "t" + id;
        return m;
    };
    Store::shardedDataStore()->saveNewsTZRLDataArray({day("2"), day("1")}, "TZRL", true);
    Store::shardedDataStore()->saveNewsTZRLDataArray({day("1"), day("3")}, "TZRL", false);
    auto param = NUV_NewsListRequestParamTZRL::create();
    param->type = "TZRL";
    auto result = Store::shardedDataStore()->getTZRLCachedNewsListItemWithParam(*param);
    ASSERT_EQ(result->todayNews.size(), 2u);
    EXPECT_EQ(result->todayNews[0]->newsId, "1");
    EXPECT_EQ(result->todayNews[1]->newsId, "2");
    ASSERT_EQ(result->elseNews.size(), 1u);
    EXPECT_EQ(result->elseNews[0]->newsId, "3");
}

TEST(NewsStore, CollectionsCopyTheSourceRowOrTheDetail) {
    Store::shardedDataStore()->saveNewsListItemArray({item("40", "", "listed")}, "N1", false);
    auto param = [](const std::string& id, const std::string& type) {
        auto p = NUV_NewsDetailRequestParam::create();
        p->newsID = id;
        p->type = type;
        return p;
    };
    auto detail = NUV_NewsDetailModel::create();
    detail->title = "from detail";
    detail->time = "2026-03-02 10:00";
    detail->digest = "d";

    EXPECT_TRUE(NUV_NewsCollectionDataTool::collectNews(nullptr, *param("40", "N1"), Store::kNewsTable));
    EXPECT_FALSE(NUV_NewsCollectionDataTool::collectNews(nullptr, *param("40", "N1"), Store::kNewsTable));
    EXPECT_FALSE(NUV_NewsCollectionDataTool::collectNews(nullptr, *param("41", "N1"), Store::kNewsTable));
    EXPECT_TRUE(NUV_NewsCollectionDataTool::collectNews(detail, *param("41", "H1"), Store::kNewsTable));
    EXPECT_TRUE(NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(*param("41", "H1")));
    EXPECT_EQ(NUV_NewsCollectionDataTool::getCollectedNewsCount(), 2);
    auto rows = NUV_NewsCollectionDataTool::getCollectedNewsListWithPage(0, 20);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["title"], Value("from detail"));
    EXPECT_EQ(rows[0]["funType"], Value("H1"));
    EXPECT_EQ(rows[0]["time"], Value("2026-03-02 10:00"));
    EXPECT_EQ(rows[1]["title"], Value("listed"));

    // Uncollecting names the item alone, whatever table type comes along.
    EXPECT_TRUE(NUV_NewsCollectionDataTool::cancleCollectedWithParam(*param("41", "H1"), Store::kTopicTable));
    EXPECT_FALSE(NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(*param("41", "H1")));

    for (int i = 100; i < 125; ++i) {
        Store::shardedDataStore()->saveNewsListItemArray({item(std::to_string(i))}, "N1", false);
        NUV_NewsCollectionDataTool::collectNews(nullptr, *param(std::to_string(i), "N1"), Store::kNewsTable);
    }
    auto second = NUV_NewsCollectionDataTool::getCollectedNewsListWithPage(1, 20);
    ASSERT_EQ(second.size(), 6u); // 26 rows: 20 on page 0
    EXPECT_TRUE(second[0].isDictionary());
    EXPECT_TRUE(second[0].contains("newsId"));
    EXPECT_TRUE(NUV_NewsCollectionDataTool::truncateCollectedNews());
    EXPECT_EQ(NUV_NewsCollectionDataTool::getCollectedNewsCount(), 0);
}

TEST(NewsStore, ADeletedFileComesBackWithItsTables) {
    Store::shardedDataStore()->saveNewsListItemArray({item("1")}, "N1", false);
    EXPECT_TRUE(NUV_NewsDataBaseTool::cleanNewsDatabaseCache());
    EXPECT_FALSE(platform::files::exists(storePath()));
    auto store = Store::shardedDataStore();
    for (const char* table : {"NewsTable", "TopicTable", "NewsTZRL"}) EXPECT_TRUE(store->isTableExists(table));
    EXPECT_FALSE(store->isTableExists("CollectTable"));
    EXPECT_TRUE(store->getCachedNewsListItemWithParam(*page("N1")).empty());
    EXPECT_TRUE(Store::shardedCollectDataStore()->isTableExists("CollectTable"));
}

TEST(NewsStore, StoresShareOneConnectionPerLaunchThatClearingAndRelaunchingReplace) {
    testsupport::TempAppHome home;
    auto first = Store::shardedDataStore();
    EXPECT_EQ(first->dbQueue, Store::shardedCollectDataStore()->dbQueue);
    first->saveNewsListItemArray({item("1")}, "N1", false);

    // Clearing closes the connection before the file goes: what is stored next is on the new file.
    EXPECT_TRUE(NUV_NewsDataBaseTool::cleanNewsDatabaseCache());
    EXPECT_EQ(first->getCountOfListItemByFunctionType("N1", Store::kNewsTable), 0);
    Store::shardedDataStore()->saveNewsListItemArray({item("2")}, "N1", false);
    EXPECT_EQ(column("SELECT group_concat(newsID) FROM NewsTable"), "2");
    EXPECT_TRUE(Store::shardedCollectDataStore()->isTableExists("CollectTable"));

    // A new launch opens the file anew and finds everything.
    const auto before = Store::shardedDataStore()->dbQueue;
    home.relaunch();
    auto after = Store::shardedDataStore();
    EXPECT_NE(after->dbQueue, before);
    EXPECT_EQ(ids(after->getCachedNewsListItemWithParam(*page("N1"))), std::vector<std::string>{"2"});
}

TEST(NewsStore, ADamagedFileGoesAsideAndAFreshOneKeepsWhatIsSaved) {
    // A store of a few pages as an earlier launch left it, to be cut short.
    std::string whole;
    {
        testsupport::TempAppHome home;
        Store::Items items;
        for (int i = 0; i < 300; ++i)
            items.push_back(item(std::to_string(100000 + i), "600000_1", std::string(40, 't')));
        Store::shardedDataStore()->saveNewsListItemArray(items, "N1", false);
        home.relaunch(); // the connection goes with its launch
        auto bytes = platform::files::readFile(storePath());
        ASSERT_TRUE(bytes.ok());
        whole.assign(bytes->begin(), bytes->end());
        ASSERT_GT(whole.size(), 8u * 4096);
    }
    std::string garbage;
    for (int i = 0; i < 8192; ++i) garbage += char((i * 131 + 7) % 251);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"bytes that are no database", garbage},
        {"a store cut at a page", whole.substr(0, whole.size() / 2 / 4096 * 4096)},
        {"a store cut inside a page", whole.substr(0, whole.size() / 2 + 1000)},
        {"a store cut inside its header", whole.substr(0, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempAppHome home;
        ASSERT_TRUE(platform::files::writeAtomically(storePath(), c.bytes).ok());
        ASSERT_TRUE(platform::files::writeAtomically(storePath() + "-journal", garbage.substr(0, 512)).ok());

        Store::shardedDataStore()->saveNewsListItemArray({item("1")}, "N1", false);
        EXPECT_EQ(ids(Store::shardedDataStore()->getCachedNewsListItemWithParam(*page("N1"))),
                  std::vector<std::string>{"1"});
        Store::shardedDataStore()->markSingleNewsToReadedWithNewsId("1", "N1");
        auto param = NUV_NewsDetailRequestParam::create();
        param->newsID = "1";
        param->type = "N1";
        EXPECT_TRUE(NUV_NewsCollectionDataTool::collectNews(NUV_NewsDetailModel::create(), *param, 0));
        EXPECT_EQ(NUV_NewsCollectionDataTool::getCollectedNewsCount(), 1);
        auto aside = platform::files::readFile(storePath() + ".damaged");
        ASSERT_TRUE(aside.ok());
        EXPECT_EQ(std::string(aside->begin(), aside->end()), c.bytes);

        // The next launch reads what this one saved.
        home.relaunch();
        auto rows = Store::shardedDataStore()->getCachedNewsListItemWithParam(*page("N1"));
        ASSERT_EQ(ids(rows), std::vector<std::string>{"1"});
        EXPECT_TRUE(rows[0]->isReaded);
    }

    // Damaged again: the newer damaged file takes the place of the older.
    testsupport::TempAppHome home;
    ASSERT_TRUE(platform::files::writeAtomically(storePath() + ".damaged", garbage).ok());
    ASSERT_TRUE(platform::files::writeAtomically(storePath(), garbage.substr(100)).ok());
    Store::shardedDataStore()->saveNewsListItemArray({item("2")}, "N1", false);
    EXPECT_EQ(platform::files::fileSize(storePath() + ".damaged"), garbage.size() - 100);
    EXPECT_EQ(column("SELECT group_concat(newsID) FROM NewsTable"), "2");
}

TEST(NewsStore, ARowWhoseJsonIsBrokenIsSkipped) {
    Store::shardedDataStore()->saveNewsListItemArray({item("1"), item("2")}, "N1", false);
    {
        SQLite::Database db(storePath(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE NewsTable SET item_json = '{broken' WHERE newsID = '2'");
    }
    EXPECT_EQ(ids(Store::shardedDataStore()->getCachedNewsListItemWithParam(*page("N1"))),
              std::vector<std::string>{"1"});
}

TEST(NewsStore, AFolderThatCannotBeMadeAnswersAsAFailedStatement) {
    // The tests run with every file right, so the folder is blocked by a file of its name.
    const std::string folder = NUV_NewsDataBaseTool::newsDataBaseDirectoryPath();
    platform::files::removeItem(folder);
    ASSERT_TRUE(platform::files::writeAtomically(folder, std::string("not a folder")).ok());
    EXPECT_FALSE(NUV_NewsDataBaseTool::newsDataBasePath());
    auto store = Store::shardedDataStore();
    store->saveNewsListItemArray({item("1")}, "N1", false);
    EXPECT_TRUE(store->getCachedNewsListItemWithParam(*page("N1")).empty());
    EXPECT_FALSE(store->saveNewsDetailItem(NUV_NewsDetailModel::create(), "N1", Store::kNewsTable));
    EXPECT_EQ(NUV_NewsCollectionDataTool::getCollectedNewsCount(), 0);
    EXPECT_FALSE(NUV_NewsDataBaseTool::cleanNewsDatabaseCache());
}
