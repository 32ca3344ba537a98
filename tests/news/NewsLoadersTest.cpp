/*
 * Checks the news loaders end to end: what they put on the wire, what they write to the store and
 * what reaches the success or failure callback. SetUp starts a local station, points the outside
 * feed at its HTTPS port and installs its certificate. A test then calls a loader with an
 * Outcome's callbacks, runs the main loop until one has fired, and looks at the station's captured
 * requests and the store's counts. The store lasts from load to load within a test, so earlier
 * loads decide whether later ones are answered from it.
 */
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailDataTool.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsDetailRequestResult.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestParamTZRL.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/data/NUV_NewsListRequestResultTZRL.h"
#include "news/data/NUV_NewsPDFRequest.h"
#include "news/data/NUV_NewsTopic.h"
#include "news/data/NUV_TopicNewsDataTool.h"
#include "news/data/TavGAONewsDetailModel.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/TavGAONewsListModel.h"
#include "news/data/TavGAOTimeRequest.h"
#include "news/data/TavGAOTimeRequestParam.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/DeviceTrust.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

using platform::Value;
using station::Fault;
using Store = NUV_NewsDataStore;

namespace {

// SetUp stores it as the feed's token. One test replaces it to have the feed request refused, and
// another searches stderr for it to show that it is not logged.
constexpr const char* kToken = "e8f24a6c9b0d37e51f8ac2649db03e7f";

// What one loader call delivered.
template <class Result>
struct Outcome {
    // Counters instead of flags, so that a callback that fires twice can show up in the
    // comparisons.
    int successes = 0;
    int failures = 0;
    std::shared_ptr<Result> result;
    // Empty also after some failures: an offline detail and a missing cached page report failure
    // without an error.
    std::optional<platform::Error> error;
    bool done() const { return successes + failures > 0; }
    // Both callbacks hold a plain pointer to this Outcome, so it must stay where it is until the
    // loader has finished.
    auto onSuccess() {
        return [this](const std::shared_ptr<Result>& r) {
            ++successes;
            result = r;
        };
    }
    auto onFailure() {
        return [this](const std::optional<platform::Error>& e) {
            ++failures;
            error = e;
        };
    }
};

class NewsLoadersTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        clock();
        startStations({testsupport::serving({203})});
        // 2 lets the loaders send; the offline test sets 0, and the detail loaders then fail
        // without a request.
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        // The host goes in without a scheme, as address and port, and the port is the station's
        // HTTPS one.
        platform::UserDefaults::setArgumentValue(TavGAOTimeRequest::kHostKey,
                                                 "127.0.0.1:" + std::to_string(at(0).httpsPort()));
        platform::UserDefaults::setArgumentValue(TavGAOTimeRequest::kTokenKey, kToken);
        // Without the station's certificate the feed's HTTPS connection fails before a request
        // arrives, as a later test shows.
        platform::DeviceTrust::installCertificates({identity().certificateDER});
    }
    // Runs the main loop, where the callbacks arrive, and gives false if neither has fired within
    // kRealTimeWait. That limit is real time, apart from the test clock.
    template <class Result>
    bool wait(const Outcome<Result>& outcome) {
        return platform::RunLoop::main().runUntil([&] { return outcome.done(); }, testsupport::kRealTimeWait);
    }
    // A sinceId of "0" asks the network for the first page; std::nullopt asks for the stored page
    // and sends nothing.
    std::shared_ptr<NUV_NewsListRequestParam> column(const std::string& funType,
                                                     std::optional<std::string> sinceId = std::string("0")) {
        auto p = NUV_NewsListRequestParam::create();
        p->req_funType = funType;
        p->req_sinceId = std::move(sinceId);
        return p;
    }
    // For loads that should succeed: it records a test failure unless there is exactly one
    // success. The result can still be null, so callers that use it assert it first.
    std::shared_ptr<NUV_NewsListRequestResult> load(const std::shared_ptr<NUV_NewsListRequestParam>& param,
                                                    bool post = false) {
        Outcome<NUV_NewsListRequestResult> outcome;
        if (post) {
            NUV_NewsListDataTool::getNewsListWithParamWithPostMethod(param, outcome.onSuccess(), outcome.onFailure());
        } else {
            NUV_NewsListDataTool::getNewsListWithParam(param, outcome.onSuccess(), outcome.onFailure());
        }
        EXPECT_TRUE(wait(outcome));
        EXPECT_EQ(outcome.successes, 1);
        return outcome.result;
    }
    // An empty map when nothing was captured, so indexing it then gives an empty string and the
    // comparison fails instead of the call.
    std::map<std::string, std::string> lastQuery(const std::string& path) {
        auto captured = at(0).capturedRequests(path);
        return captured.empty() ? std::map<std::string, std::string>{} : captured.back().queryItems();
    }
};

std::vector<std::string> ids(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i->newsId.value_or("?"));
    return out;
}

} // namespace

TEST_F(NewsLoadersTest, RequestsGoOnTheWireAsTheServiceReadsThem) {
    load(column("N1"));
    auto list = at(0).capturedRequests("//api/news20/list");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].method, "GET");
    // The whole map is compared, so an extra parameter would fail too. column sets no req_count;
    // 20 is the parameter object's own default.
    EXPECT_EQ(list[0].queryItems(),
              (std::map<std::string, std::string>{{"req_count", "20"}, {"req_funType", "N1"}, {"req_sinceId", "0"}}));

    auto watch = column("S4");
    watch->req_stockCode = "600000-2_000001-1";
    // The POST variant goes to another path, select instead of list, and carries its parameters as
    // a JSON body with an empty query.
    load(watch, true);
    auto select = at(0).capturedRequests("//api/news20/select");
    ASSERT_EQ(select.size(), 1u);
    EXPECT_EQ(select[0].method, "POST");
    EXPECT_EQ(select[0].query, "");
    EXPECT_EQ(platform::json::parse(select[0].body).value(),
              Value::dictionary({{"req_count", "20"},
                                 {"req_funType", "S4"},
                                 {"req_sinceId", "0"},
                                 {"req_stockCode", "600000-2_000001-1"}}));

    auto stored = column("Z1");
    stored->databaseFunctionType = "A1000";
    load(stored);
    // The storage type is sent along as well when it is set; the N1 request above had none.
    EXPECT_EQ(lastQuery("//api/news20/list")["databaseFunctionType"], "A1000");

    auto detail = NUV_NewsDetailRequestParam::create();
    detail->newsID = "899999999999";
    detail->type = "N1";
    Outcome<NUV_NewsDetailRequestResult> opened;
    NUV_NewsDetailDataTool::getNewsDetailWithParam(detail, Store::kNewsTable, opened.onSuccess(), opened.onFailure());
    ASSERT_TRUE(wait(opened));
    // newsID travels as id. This path ends in a slash and the calendar's below does not, which
    // keeps their captures apart.
    EXPECT_EQ(lastQuery("//api/news20/detail/"),
              (std::map<std::string, std::string>{{"id", "899999999999"}, {"type", "N1"}}));

    auto calendar = NUV_NewsListRequestParamTZRL::create();
    calendar->type = "TZRL";
    Outcome<NUV_NewsListRequestResultTZRL> days;
    NUV_NewsListDataTool::getNewsListWithTZRLParam(calendar, days.onSuccess(), days.onFailure());
    ASSERT_TRUE(wait(days));
    EXPECT_EQ(lastQuery("//api/news20/detail"), (std::map<std::string, std::string>{{"type", "TZRL"}}));
    ASSERT_TRUE(days.result);
    EXPECT_EQ(days.result->todayNews.size(), 3u);
    // Reading the calendar back without another load works because the one above has cached it.
    EXPECT_EQ(NUV_NewsListDataTool::getCachedTZRLDataWithParam(*calendar)->elseNews.size(), 3u);

    auto topicParam = NUV_NewsDetailRequestParam::create();
    topicParam->topic = "T3";
    topicParam->newsID = "899999999997";
    topicParam->type = "N1";
    Outcome<NUV_NewsTopic> topic;
    NUV_TopicNewsDataTool::getTopicNewsListWithParam(topicParam, Store::kNewsTable, topic.onSuccess(),
                                                     topic.onFailure());
    ASSERT_TRUE(wait(topic));
    // newsID and type were set on the parameter too, yet topic alone is sent.
    EXPECT_EQ(lastQuery("//api/news20/topic"), (std::map<std::string, std::string>{{"topic", "T3"}}));
    ASSERT_TRUE(topic.result && topic.result->news);
    EXPECT_EQ(topic.result->news->sections.size(), 2u);
}

TEST_F(NewsLoadersTest, TheCachedFirstPageNeverAsksTheNetwork) {
    Outcome<NUV_NewsListRequestResult> empty;
    NUV_NewsListDataTool::getNewsListWithParam(column("N1", std::nullopt), empty.onSuccess(), empty.onFailure());
    // Checked without a wait: with nothing stored, the failure callback has run before the call
    // returns.
    EXPECT_EQ(empty.failures, 1);
    EXPECT_FALSE(empty.error);
    EXPECT_EQ(at(0).capturedCount(), 0u);

    auto first = load(column("N1"));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->news.size(), 20u);
    NUV_NewsListDataTool::markNewsToReadWithNewsID(*first->news[1]->newsId, "N1");
    // Resets the count, so that 0 after the cached load means no request from that load.
    at(0).clearCaptured();

    auto cached = load(column("N1", std::nullopt));
    EXPECT_EQ(at(0).capturedCount(), 0u);
    ASSERT_TRUE(cached);
    EXPECT_EQ(ids(cached->news), ids(first->news));
    EXPECT_TRUE(cached->news[1]->isReaded);
    EXPECT_FALSE(cached->news[0]->isReaded);

    // "0" always goes out, and the network page carries the store's marks.
    auto again = load(column("N1"));
    EXPECT_EQ(at(0).capturedCount(), 1u);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->news[1]->isReaded);
    EXPECT_FALSE(again->news[2]->isReaded);

    // Overlapping pages keep one row per item.
    auto wide = column("N1", "1");
    // Page 1 of 15 items covers positions 15 to 29. Page 0 of 20 stored positions 0 to 19, so five
    // overlap and 20 + 15 - 5 gives 30 rows.
    wide->req_count = "15";
    load(wide);
    EXPECT_EQ(NUV_NewsListDataTool::getCountOfNewsWithFunctionType("N1", Store::kNewsTable), 30);
}

TEST_F(NewsLoadersTest, PagesAreStoredUnderTheirStorageType) {
    auto param = column("Z1");
    param->databaseFunctionType = "A1000";
    load(param);
    EXPECT_EQ(NUV_NewsListDataTool::getCountOfNewsWithFunctionType("A1000", Store::kNewsTable), 20);
    // Nothing is filed under the requested type once a storage type is set.
    EXPECT_EQ(NUV_NewsListDataTool::getCountOfNewsWithFunctionType("Z1", Store::kNewsTable), 0);
    // With the sinceId cleared, the same parameter reads the cache, which is looked up by the
    // storage type as well.
    param->req_sinceId.reset();
    EXPECT_EQ(NUV_NewsListDataTool::getCachedDataWithParam(*param).size(), 20u);

    // The watch-list column keeps the pairs' codes with their separator.
    auto watch = column("S4");
    watch->req_stockCode = "600000-2";
    auto page = load(watch, true);
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->news.empty());
    // The request joins code and market with a hyphen; the item's code comes with an underscore.
    EXPECT_EQ(page->news[0]->code, "600000_2");
    EXPECT_FALSE(page->news[0]->name.value_or("").empty());
}

TEST_F(NewsLoadersTest, ADetailIsFetchedOnceForAStoredRow) {
    auto first = load(column("N1"));
    ASSERT_TRUE(first);
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = first->news[0]->newsId;
    param->type = "N1";
    // Round 0 asks the station and the detail is kept with the stored row; round 1 is answered
    // from the store, so the station sees one request.
    for (int round = 0; round < 2; ++round) {
        Outcome<NUV_NewsDetailRequestResult> opened;
        NUV_NewsDetailDataTool::getNewsDetailWithParam(param, Store::kNewsTable, opened.onSuccess(),
                                                       opened.onFailure());
        ASSERT_TRUE(wait(opened));
        ASSERT_TRUE(opened.result && opened.result->detailModel && opened.result->detailModel->news);
        for (const auto& image : opened.result->detailModel->news->images)
            EXPECT_EQ(image->src.value_or("").find(' '), std::string::npos);
    }
    EXPECT_EQ(at(0).capturedRequests("//api/news20/detail/").size(), 1u);

    param->type = "N5"; // no row under this type: every opening asks
    for (int round = 0; round < 2; ++round) {
        Outcome<NUV_NewsDetailRequestResult> opened;
        NUV_NewsDetailDataTool::getNewsDetailWithParam(param, Store::kNewsTable, opened.onSuccess(),
                                                       opened.onFailure());
        ASSERT_TRUE(wait(opened));
    }
    // One request for the stored row plus two from the rounds under N5.
    EXPECT_EQ(at(0).capturedRequests("//api/news20/detail/").size(), 3u);
}

TEST_F(NewsLoadersTest, OfflineDetailsFailWithNothingAndSendNothing) {
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 0;
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = "899999999999";
    param->type = "N1";
    Outcome<NUV_NewsDetailRequestResult> opened;
    NUV_NewsDetailDataTool::getNewsDetailWithParam(param, Store::kNewsTable, opened.onSuccess(), opened.onFailure());
    auto outside = TavGAONewsDetailRequestParam::create();
    outside->newsID = "7000000";
    Outcome<TavGAONewsDetailResponseResult> feed;
    NUV_NewsDetailDataTool::getNewsDetailWithGetForGAOTime(outside, 0, feed.onSuccess(), feed.onFailure());
    // No wait here: offline, both loaders call failure before they return. The loop turn below
    // would let a queued request out before the captured count is read.
    EXPECT_EQ(opened.failures, 1);
    EXPECT_FALSE(opened.error);
    EXPECT_EQ(feed.failures, 1);
    EXPECT_FALSE(feed.error);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

TEST_F(NewsLoadersTest, TheOutsideFeedIsAskedOverHttpsAndStoredUnderItsType) {
    // Capture starts before the first request and ends with the last line, so the token is looked
    // for in the output of the list load and both detail loads.
    testing::internal::CaptureStderr();
    Outcome<TavGAONewsListModel> list;
    NUV_NewsListDataTool::getNewsListWithGetForGAOTime(TavGAOTimeRequestParam::create(), list.onSuccess(),
                                                       list.onFailure());
    ASSERT_TRUE(wait(list));
    ASSERT_EQ(list.successes, 1) << (list.error ? list.error->message : "");
    auto sent = at(0).capturedRequests("/gtservice");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].secure);
    EXPECT_EQ(sent[0].queryItems(), (std::map<std::string, std::string>{{"actionId", "listDataAction"},
                                                                        {"servicehost", "30301"},
                                                                        {"token", kToken},
                                                                        {"page", "1"},
                                                                        {"rows", "30"},
                                                                        {"audittype", "12"},
                                                                        {"sort", "FSRQ"},
                                                                        {"order", "desc"}}));
    ASSERT_TRUE(list.result);
    ASSERT_EQ(list.result->newsList.size(), 30u);
    EXPECT_EQ(list.result->newsList[0]->funType, "tavGAO_01");
    EXPECT_EQ(list.result->newsList[0]->abstract().value_or("").find('<'), std::string::npos);
    EXPECT_EQ(NUV_NewsListDataTool::getCountOfNewsWithFunctionType("tavGAO_01", Store::kNewsTable), 30);

    auto detail = TavGAONewsDetailRequestParam::create();
    detail->newsID = list.result->newsList[0]->newsID;
    for (int round = 0; round < 2; ++round) {
        Outcome<TavGAONewsDetailResponseResult> opened;
        NUV_NewsDetailDataTool::getNewsDetailWithGetForGAOTime(detail, 0, opened.onSuccess(), opened.onFailure());
        ASSERT_TRUE(wait(opened));
        ASSERT_TRUE(opened.result && opened.result->detailModel);
        // The station's related companies, "name(code_market)".
        EXPECT_NE(opened.result->detailModel->relatedStocks.value_or("").find('('), std::string::npos);
    }
    auto details = at(0).capturedRequests("/gtservice");
    // One list request plus two detail requests. Feed details are asked each time, although the
    // list's rows are stored.
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[2].queryItems()["actionId"], "getDataAction");
    EXPECT_EQ(details[2].queryItems()["id"], *detail->newsID);
    EXPECT_EQ(details[2].queryItems()["funType"], "tavGAO_01");
    EXPECT_EQ(testing::internal::GetCapturedStderr().find(kToken), std::string::npos);
}

TEST_F(NewsLoadersTest, FaultsReachFailureAndStoreNothing) {
    // Replaces the token from SetUp, so the station refuses the feed request.
    platform::UserDefaults::setArgumentValue(TavGAOTimeRequest::kTokenKey, "0123456789abcdef0123456789abcdef");
    testing::internal::CaptureStderr();
    Outcome<TavGAONewsListModel> refused;
    NUV_NewsListDataTool::getNewsListWithGetForGAOTime(TavGAOTimeRequestParam::create(), refused.onSuccess(),
                                                       refused.onFailure());
    ASSERT_TRUE(wait(refused));
    EXPECT_EQ(refused.failures, 1);
    ASSERT_TRUE(refused.error);
    // userInfo is searched together with the message, since either could carry the token.
    const std::string shown =
        refused.error->message + (refused.error->userInfo ? refused.error->userInfo->description() : "");
    EXPECT_EQ(shown.find("0123456789abcdef0123456789abcdef"), std::string::npos) << shown;
    // Half of the token is enough to match here, so a shortened copy in the log is caught as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("0123456789abcdef"), std::string::npos);

    struct Case {
        const char* name;
        Fault fault;
        int failures;
    };
    // The third case is a success with a null result: failures stays 0, yet no page is delivered.
    for (const auto& c : std::vector<Case>{{"status 500", Fault::statusCode(500), 1},
                                           {"dropped", Fault::dropConnection(), 1},
                                           {"malformed", Fault::malformedBody("{\"news\":[{"), 0}}) {
        at(0).setFault("/api/news20/*", c.fault);
        Outcome<NUV_NewsListRequestResult> page;
        NUV_NewsListDataTool::getNewsListWithParam(column("N1"), page.onSuccess(), page.onFailure());
        ASSERT_TRUE(wait(page)) << c.name;
        // A body that is not JSON is a page without result.
        EXPECT_EQ(page.failures, c.failures) << c.name;
        EXPECT_FALSE(page.result) << c.name;
        at(0).clearFaults();
    }
    at(0).setFault("/api/news20/*", Fault::stall());
    Outcome<NUV_NewsListRequestResult> stalled;
    NUV_NewsListDataTool::getNewsListWithParam(column("N1"), stalled.onSuccess(), stalled.onFailure());
    ASSERT_TRUE(at(0).waitForCaptured(4));
    // Moving the test clock is what ends the stalled request; the stall itself is released only
    // after the failure has been checked.
    clock().advance(61);
    ASSERT_TRUE(wait(stalled));
    EXPECT_EQ(stalled.failures, 1);
    at(0).releaseStalls();
    // Covers the three faulted loads and the stalled one: none may leave rows.
    EXPECT_EQ(NUV_NewsListDataTool::getCountOfNewsWithFunctionType("N1", Store::kNewsTable), 0);
}

TEST_F(NewsLoadersTest, TheFeedIsTrustedThroughTheInstalledCertificateOnly) {
    platform::DeviceTrust::installCertificates({});
    Outcome<TavGAONewsListModel> list;
    NUV_NewsListDataTool::getNewsListWithGetForGAOTime(TavGAOTimeRequestParam::create(), list.onSuccess(),
                                                       list.onFailure());
    ASSERT_TRUE(wait(list));
    EXPECT_EQ(list.failures, 1);
    // The connection fails before a request is sent, so the station has captured nothing.
    EXPECT_EQ(at(0).capturedRequests("/gtservice").size(), 0u);
    EXPECT_EQ(NUV_NewsListDataTool::getCountOfNewsWithFunctionType("tavGAO_01", Store::kNewsTable), 0);
}

TEST_F(NewsLoadersTest, PdfsAreNamedByTheirAddressAndComeWithTheirProgress) {
    auto request = NUV_NewsPDFRequest::create(at(0).baseURL() + "api/news20pdf/report-1.pdf");
    auto path = request->resumableDownloadPath();
    ASSERT_TRUE(path);
    const std::string name = path->substr(path->rfind('/') + 1);
    EXPECT_NE(path->find("/NewsCache/NewsPDFCache/"), std::string::npos);
    // 32 characters plus the 4 of ".pdf" give 36; the address without an extension below gives
    // just the 32.
    EXPECT_EQ(name.size(), 36u);
    EXPECT_TRUE(name.ends_with(".pdf"));
    // Two requests for one address share a path, so a new request object can find what an earlier
    // one has downloaded.
    EXPECT_EQ(request->resumableDownloadPath(), NUV_NewsPDFRequest::create(request->pdfUrl)->resumableDownloadPath());
    auto bare =
        NUV_NewsPDFRequest::create(std::string("http://127.0.0.1/api/news20pdf/report"))->resumableDownloadPath();
    EXPECT_EQ(bare->substr(bare->rfind('/') + 1).size(), 32u);

    int progress = 0;
    request->progressBlock = [&](const platform::Progress&) { ++progress; };
    std::optional<std::string> bytes;
    bool failed = false;
    request->startRequestSuccessCallback(
        [&](const UQBaseRequest::Self&, const Value& reply) {
            const auto* data = reply.dataPtr();
            // A reply without data gives an empty string, not an unset optional, so the wait below
            // still ends and the checks on the bytes fail.
            bytes = data ? std::string(data->begin(), data->end()) : std::string();
        },
        [&](const UQBaseRequest::Self&, const platform::Error&) { failed = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return bytes || failed; }, testsupport::kRealTimeWait));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("%PDF-"));
    EXPECT_NE(bytes->find("/Count 2"), std::string::npos); // two pages
    EXPECT_GT(progress, 0);
    EXPECT_EQ(at(0).capturedRequests("/api/news20pdf/report-1.pdf").size(), 1u);
}
