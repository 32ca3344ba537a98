/*
 * Follows older news from the request path through the reply to the stored row. Network tests send
 * through a small receiver and a local station and then look at the typed reply; the cache tests
 * call the database class directly and need no station. The cache calls depend on order: an item
 * has to be listed before its content can be written. The database file also holds the chart
 * cache, so some tests store a chart entry first and check after the news writes that it can still
 * be read.
 */
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ZHZiXunReq.h"
#include "net/NUV_ZiXunContentReq.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "new_shares/NUV_XinGuZiXunRes.h"
#include "news/older/NUV_FMDBNewsDataBase.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "news/older/NUV_ZiXunContentRes.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Files.h"
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

using platform::Value;
using DB = NUV_FMDBNewsDataBase;

namespace {

// Hands each request to the connection manager and keeps what came back.
class Screen : public URLDataReceiverDelegate,
               public NUV_RequestWithBaseReq,
               public std::enable_shared_from_this<Screen> {
public:
    // Finished and failed requests both land here, so send() can insist on exactly one answer
    // whichever way it ended.
    std::vector<std::shared_ptr<ReceiverData>> replies;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        // weak_from_this() gives a usable pointer only when the object is owned by a shared_ptr,
        // so a Screen must be made with make_shared; one on the stack would never get its reply.
        NUV_ConnectionManager::connection()->startRequest(request, weak_from_this());
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override { replies.push_back(data); }
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                             const std::optional<platform::Error>&) override {
        replies.push_back(data);
    }
};

std::shared_ptr<NUV_ZHZiXunData> row(const std::string& id, const std::string& time, const std::string& title = "t") {
    auto r = NUV_ZHZiXunData::create();
    r->titleID = id;
    r->time = time;
    r->title = title;
    return r;
}

// Reduces rows to their ids, so that one comparison checks content, count and order.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<NUV_ZHZiXunData>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r->titleID);
    return out;
}

// The chart cache shares the file: its tables must stay readable whatever the news cache writes.
void expectChartCacheReadable() {
    // Needs the entry {"k": "v"} for market 1 and "600000", which the calling test must have
    // stored beforehand.
    auto stored = NUV_FMDBFSKLineDataBase::getCacheFSDataDicWithMarketId(1, "600000");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["k"], Value("v"));
}

class OlderNewsTest : public testsupport::StationFixture {
protected:
    void SetUp() override { startStations({testsupport::serving({203})}); }
    // The sender gets a raw pointer that is valid only during this call, so the reply is awaited
    // before returning. Without a reply the result is null, because ASSERT cannot be used in a
    // function that returns a value.
    std::shared_ptr<ReceiverData> send(const std::function<void(NUV_RequestWithBaseReq*)>& sender) {
        auto screen = std::make_shared<Screen>();
        sender(screen.get());
        EXPECT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(screen->replies.size(), 1u);
        return screen->replies.empty() ? nullptr : screen->replies[0];
    }
};

} // namespace

TEST(OlderNewsPaths, FollowTheColumnCodesAndRange) {
    struct Case {
        std::optional<std::string> type;
        int64_t start, end;
        std::string codes;
        std::optional<std::string> path;
    };
    // Codes go between column and range, and "select" uses a query instead of a file name. The
    // pair -1, -1 leaves the range and the ending off, but 0 with -1 keeps them, which gives
    // N1-0--1.json with the second of the two dashes as a minus sign. Without a column there is no
    // path.
    for (const auto& c : std::vector<Case>{
             {"N1", 0, 19, "600000", "N1-600000-0-19.json"},
             {"select", 20, 39, "600000,000001", "select/?start=20&end=39&code=600000,000001"},
             {"N1", -1, -1, "", "N1"},
             {"N1", 0, -1, "", "N1-0--1.json"},
             {std::nullopt, 0, 19, "", std::nullopt},
         }) {
        auto request = NUV_ZHZiXunReq::create();
        request->newsFunTypeString = c.type;
        request->startIndex = c.start;
        request->endIndex = c.end;
        request->codeString = c.codes;
        EXPECT_EQ(request->packageParameterWithVersion(0), c.path) << c.type.value_or("-");
        EXPECT_EQ(request->funUrl, "news/");
    }
    auto content = NUV_ZiXunContentReq::create();
    content->titleID = "123";
    EXPECT_EQ(content->packageParameterWithVersion(0), "123.json");
}

TEST_F(OlderNewsTest, ListsAndContentComeBackAsTheirReplies) {
    // Both ends of the range are included, so 0 to 19 asks for 20 rows.
    auto page = send([](auto* screen) { NUV_BaseDataControl::sendZHZiXunReq("N1", 0, 19, "", screen); });
    ASSERT_TRUE(page);
    auto list = std::dynamic_pointer_cast<NUV_ZHZiXunRes>(page->data);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "N1");
    ASSERT_EQ(list->newsArray.size(), 20u);
    EXPECT_FALSE(list->newsArray[0]->titleID.empty());

    // A range beyond the stored items still gets a reply of the right type, with an empty array
    // instead of an error.
    auto past = send([](auto* screen) { NUV_BaseDataControl::sendZHZiXunReq("N1", 100, 119, "", screen); });
    auto empty = std::dynamic_pointer_cast<NUV_ZHZiXunRes>(past->data);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->newsArray.empty());

    const std::string id = list->newsArray[9]->titleID; // an item without a source
    auto reply = send([&](auto* screen) { NUV_BaseDataControl::sendZiXunContentReq(id, screen); });
    auto content = std::dynamic_pointer_cast<NUV_ZiXunContentRes>(reply->data);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->titleID, id);
    // The reply leaves a missing source empty; putting in a default is left to whoever shows it.
    EXPECT_EQ(content->source, "");
    EXPECT_FALSE(content->content.empty());
    ASSERT_TRUE(content->shareUrl);
    // Only the ending is compared: the id has to be in the link, whatever host stands before it.
    EXPECT_TRUE(content->shareUrl->ends_with("news/html/?id=" + id)) << *content->shareUrl;

    // A body that is no JSON leaves every field empty.
    auto broken = NUV_ZiXunContentRes::create();
    broken->unpackBodyWithNSData(platform::Data{'x'}, 0);
    EXPECT_EQ(broken->title, "");
}

// An id is stored once across all columns, and the first insert wins. N1 gets 1 and 2, then only 3
// of the second batch; N5 is refused item 1 and keeps 4. A batch with duplicates still answers
// true, while a single insert of a known id answers false.
TEST(OlderNewsCache, ListRowsAreStoredOncePerItem) {
    ASSERT_TRUE(NUV_FMDBFSKLineDataBase::cacheFSDataWithDataDict(Value::dictionary({{"k", "v"}}), 1, "600000", 20260302,
                                                                 930, 1500));
    EXPECT_TRUE(DB::insertZiXunDataWithCategoryCode("N1", {row("1", "a"), row("2", "b")}, true));
    EXPECT_TRUE(DB::insertZiXunDataWithCategoryCode("N1", {row("2", "b2"), row("3", "c")}, false));
    EXPECT_TRUE(DB::insertZiXunDataWithCategoryCode("N5", {row("1", "x"), row("4", "d")}, true));
    expectChartCacheReadable();
    EXPECT_EQ(idsOf(DB::selectZHZiXunDataWithCategoryCode("N1")), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(idsOf(DB::selectZHZiXunDataWithCategoryCode("N5")), (std::vector<std::string>{"4"}));
    // The second batch carried "b2" for this item, so "b" shows that the stored row was not
    // overwritten.
    EXPECT_EQ(DB::selectZHZiXunDataWithCategoryCode("N1")[1]->time, "b");
    EXPECT_FALSE(DB::insertZiXunDataWithCategoryCodeWithTitleIDWithTitleWithTime("N9", "3", "t", "c"));
    EXPECT_TRUE(DB::insertZiXunDataWithCategoryCodeWithTitleIDWithTitleWithTime("N9", "9", "t", "c"));

    // Contents are written only for listed items.
    EXPECT_FALSE(DB::updateZiXunDataWithCategoryCode("N1", "公司", "77", "t", "body", "s", "600000", "u"));
    EXPECT_FALSE(DB::selectExistWithTitleId("77"));
    EXPECT_TRUE(DB::updateZiXunDataWithCategoryCode("N1", "公司", "2", "t2", "body", "s", "600000", "u"));
    auto item = DB::selectZiXunDataWithTitleId("2");
    EXPECT_EQ(item->content, "body");
    // The update takes no time argument, so the time from the list insert stays.
    EXPECT_EQ(item->time, "b");
    EXPECT_EQ(item->shareUrl, "u");
    // Item 2 has had its content written and counts as read; item 1 is merely listed and does not.
    EXPECT_TRUE(DB::selectReadWithTitleId("2"));
    EXPECT_FALSE(DB::selectReadWithTitleId("1"));
    // An unknown id gives an object with empty fields, not null, so a caller has to look at the
    // fields or ask selectExistWithTitleId().
    EXPECT_EQ(DB::selectZiXunDataWithTitleId("77")->title, "");
    expectChartCacheReadable();
}

TEST(OlderNewsCache, OneOutdatedRowGoesAtATime) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 10, 12, 0, 0);
    // Formats a time that many days before the fixed clock; 5 gives "2026-03-05 12:00".
    auto daysAgo = [](int days) {
        return platform::DateFormatter::format(platform::Clock::now().addingSeconds(-days * 86400.0),
                                               "yyyy-MM-dd HH:mm");
    };
    ASSERT_TRUE(DB::insertZiXunDataWithCategoryCode(
        "N1", {row("5", daysAgo(5)), row("1", daysAgo(1)), row("10", daysAgo(10))}, true));
    // With a limit of 3 days, items 5 and 10 are outdated. The first call removes 5, which was
    // stored first although 10 is older, the second removes 10, and the third finds nothing and
    // answers false. To clear them all, a caller repeats until it gets false.
    EXPECT_TRUE(DB::deleteZiXunDataWithCategoryCode("N1", 3));
    EXPECT_EQ(idsOf(DB::selectZHZiXunDataWithCategoryCode("N1")), (std::vector<std::string>{"1", "10"}));
    EXPECT_TRUE(DB::deleteZiXunDataWithCategoryCode("N1", 3));
    EXPECT_FALSE(DB::deleteZiXunDataWithCategoryCode("N1", 3));
    EXPECT_EQ(idsOf(DB::selectZHZiXunDataWithCategoryCode("N1")), (std::vector<std::string>{"1"}));
}

TEST(OlderNewsCache, CollectionsPageInThreeOrders) {
    ASSERT_TRUE(NUV_FMDBFSKLineDataBase::cacheFSDataWithDataDict(Value::dictionary({{"k", "v"}}), 1, "600000", 20260302,
                                                                 930, 1500));
    for (int i = 0; i < 45; ++i) {
        auto item = NUV_ZiXunContentRes::create();
        item->titleID = "c" + std::to_string(i);
        char time[32];
        // i * 7 % 28 takes only the values 0, 7, 14 and 21, so the 45 items share the days 1, 8,
        // 15 and 22. With so many equal times the order among them is open, and the checks below
        // compare only the two ends of a page.
        std::snprintf(time, sizeof time, "2026-03-%02d 10:00", 1 + (i * 7) % 28);
        item->time = time;
        ASSERT_TRUE(DB::insertCollectZiXunID(*item));
    }
    expectChartCacheReadable();
    // Order 0 is last stored first, in pages of 20: page 0 holds c44 to c25, page 1 holds c24 to
    // c5, and page 2 the remaining five.
    auto newest = DB::selectCollectZiXun(1, 0);
    ASSERT_EQ(newest.size(), 20u);
    EXPECT_EQ(newest.front()->titleID, "c24");
    EXPECT_EQ(newest.back()->titleID, "c5");
    auto byTime = DB::selectCollectZiXun(0, 1);
    auto byTimeUp = DB::selectCollectZiXun(0, 2);
    // The times have a fixed width with the year first, so comparing them as text compares them as
    // dates. Order 1 runs from the latest down and order 2 from the earliest up.
    EXPECT_GE(byTime.front()->time, byTime.back()->time);
    EXPECT_LE(byTimeUp.front()->time, byTimeUp.back()->time);
    EXPECT_EQ(DB::selectCollectZiXun(2, 0).size(), 5u);
    // An order outside 0 to 2 gives no rows.
    EXPECT_TRUE(DB::selectCollectZiXun(0, 3).empty());

    // Collecting again adds a row; removing by id takes both.
    auto again = NUV_ZiXunContentRes::create();
    again->titleID = "c3";
    DB::insertCollectZiXunID(*again);
    EXPECT_TRUE(DB::selectCollectZiXunID("c3"));
    EXPECT_TRUE(DB::deleteCollectZiXunID("c3"));
    // Had only one of the two rows been removed, the other would still be found here.
    EXPECT_FALSE(DB::selectCollectZiXunID("c3"));
    // Clears the news tables; the check after it makes sure the chart entry in the same file
    // survives.
    EXPECT_TRUE(DB::deleteAllDataFromAllTabel());
    expectChartCacheReadable();
}

TEST(OlderNewsCache, AFileThatCannotBeOpenedAnswersNo) {
    // Puts a directory where the database file belongs, so opening it has to fail. A file left
    // there by an earlier test would block the directory and is removed first.
    platform::files::removeItem(DB::databasePath());
    ASSERT_TRUE(platform::files::createDirectories(DB::databasePath()).ok());
    EXPECT_FALSE(DB::insertZiXunDataWithCategoryCode("N1", {row("1", "a")}, true));
    // A failed open looks like an empty cache to the reader: no rows and no item, with no error
    // raised.
    EXPECT_TRUE(DB::selectZHZiXunDataWithCategoryCode("N1").empty());
    EXPECT_FALSE(DB::selectExistWithTitleId("1"));
}

TEST_F(OlderNewsTest, TheNewShareNewsComeBackAsTheirReply) {
    auto reply = send([](auto* screen) { NUV_BaseDataControl::sendXinGuZiXunReqWithSupClass(screen); });
    ASSERT_TRUE(reply);
    auto shares = std::dynamic_pointer_cast<NUV_XinGuZiXunRes>(reply->data);
    ASSERT_TRUE(shares);
    EXPECT_EQ(shares->code, "0");
    ASSERT_TRUE(shares->stockArray);
    for (const auto& share : *shares->stockArray) {
        EXPECT_FALSE(share->zqmc.empty());
        EXPECT_EQ(share->fxrq.size(), 8u) << share->fxrq; // yyyyMMdd
    }

    // No "stock" list: no rows.
    auto none = NUV_XinGuZiXunRes::create();
    const std::string body = R"({"code":"0","message":"ok"})";
    none->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
    EXPECT_EQ(none->message, "ok");
    EXPECT_FALSE(none->stockArray);
}
