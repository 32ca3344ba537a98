/*
 * Covers what the request library builds on top of single requests: the file cache, batches,
 * chains and the cookie server. Tests start requests against a local station and run the main loop
 * until a callback reports, because a network reply is delivered only while that loop runs; a
 * cache hit is the exception and reports before start returns. File ages and time-outs are
 * measured on the fixture's test clock. Batches and chains are held by shared managers while they
 * run, and the tests check that both managers are empty again at the end.
 */
#include "NetRequestSupport.h"

#include "net/NUV_Cookie.h"
#include "net/request_library/UQBaseCacheRequest.h"
#include "net/request_library/UQBatchRequest.h"
#include "net/request_library/UQBatchRequestManager.h"
#include "net/request_library/UQChainRequest.h"
#include "net/request_library/UQChainRequestManager.h"
#include "net/request_library/UQNetworkConfig.h"
#include "net/request_library/UQ_Cookie.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <sys/time.h>

using namespace nettest;
using platform::Value;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// A news list kept for a minute, as the news list of the F10 block does.
class MinuteCacheRequest : public UQBaseCacheRequest {
    APP_OBJECT(MinuteCacheRequest, UQBaseCacheRequest)
public:
    // Plain fields behind the two overrides, so a test can change the limit or the version of one
    // request between create and start.
    int64_t cacheTime = 60;
    int64_t version = 0;
    int64_t cacheTimeInSeconds() const override { return cacheTime; }
    int64_t versionOfCache() const override { return version; }

protected:
    MinuteCacheRequest() = default;
    // Receives the argument given to create(). Apart from the base, all instances are set up alike
    // and therefore share one cache file.
    void init(std::string base) {
        setRequestBaseURL(std::move(base));
        setRequestURL("/api/news20/list");
        setMainFun(6);
        setRequestSerializerType(UQRequestSerializerTypeHTTP);
        setRequestParameters(Value::dictionary({{"req_funType", "N1"}, {"req_sinceId", "0"}, {"req_count", "20"}}));
    }
};

// Events are kept in order of arrival, so comparing the whole list also catches a callback that
// comes twice or one of the wrong kind.
struct Outcome {
    std::vector<std::string> events;
    Value object;
    std::optional<platform::Error> error;
};

// Puts recording callbacks on a request and has to be called before start, since a cache hit
// reports during start. The callbacks share ownership of the outcome, so it outlives a caller that
// ignores the return value. They do not capture the request, so no ownership cycle arises.
template <class R>
std::shared_ptr<Outcome> listen(const std::shared_ptr<R>& request) {
    auto outcome = std::make_shared<Outcome>();
    request->setSuccessCallback(
        [outcome](const UQBaseRequest::Self&, const Value& object) {
            outcome->events.push_back("success");
            outcome->object = object;
        },
        [outcome](const UQBaseRequest::Self&, const platform::Error& error) {
            outcome->events.push_back("failure");
            outcome->error = error;
        });
    request->cancelCallback = [outcome](const UQBaseRequest::Self&) { outcome->events.push_back("cancel"); };
    return outcome;
}

// Runs the main loop until the condition holds and returns false if the real-time limit passes
// first.
bool waitFor(const std::function<bool()>& done) {
    return platform::RunLoop::main().runUntil(done, testsupport::kRealTimeWait);
}
// Used before checks that something did not happen, to give late callbacks and calls the chance to
// show up.
void settle() { EXPECT_TRUE(testsupport::waitUntilQuiet()); }

class RequestLibraryGroupsTest : public StationsTest {
protected:
    void SetUp() override {
        clock(); // before any call, so that time-outs run on it
        startStations({serving({203})});
        // The number from the path comes back in the reply, so a result can be traced to the
        // request that got it.
        at(0).route("GET", "/api/step/{n}", [](const HttpRequest& r) {
            return HttpResponse::json(Value::dictionary({{"step", r.params.at("n")}}));
        });
    }
    // Only builds the request; starting it is left to the batch or chain it is put into.
    std::shared_ptr<UQBaseRequest> step(const std::string& n) {
        auto r = UQBaseRequest::create();
        r->setRequestBaseURL(at(0).baseURL());
        r->setRequestURL("api/step/" + n);
        return r;
    }
    // Makes the file as old as the given seconds on the test clock.
    void age(const std::string& path, double seconds) {
        double when = clock().now().secondsSince1970 - seconds;
        timeval times[2];
        for (auto& t : times) {
            t.tv_sec = time_t(when);
            // Keeps the part of the time below a second. Cutting it off would make the file up to
            // a second older, which matters at the limit: a file meant to be 60 seconds old could
            // then count as expired.
            t.tv_usec = suseconds_t((when - double(time_t(when))) * 1e6);
        }
        ASSERT_EQ(utimes(path.c_str(), times), 0);
    }
    // Counts the visits to the network: the number goes up when a request gets past the cache and
    // stays the same on a hit.
    size_t listCalls() { return at(0).capturedRequests("/api/news20/list").size(); }
};

// The class itself is used here, without an override of the cache time, so a successful reply must
// leave the folder empty.
TEST_F(RequestLibraryGroupsTest, TheDefaultCacheTimeWritesNothing) {
    auto r = UQBaseCacheRequest::create();
    r->setRequestBaseURL(at(0).baseURL());
    r->setRequestURL("/api/news20/list");
    auto outcome = listen(r);
    r->start();
    ASSERT_TRUE(waitFor([&] { return !outcome->events.empty(); }));
    EXPECT_EQ(outcome->events, std::vector<std::string>{"success"});
    // Asking for the path also creates the folder, so listing it works even though nothing was
    // ever saved.
    auto files = platform::files::contentsOfDirectory(UQBaseCacheRequest::basePathOfCache());
    ASSERT_TRUE(files.ok());
    EXPECT_TRUE(files.value().empty());
    EXPECT_EQ(UQBaseCacheRequest::basePathOfCache(), platform::AppHome::library() + "LazyRequestCache");
}

// Takes one cache file through its states and uses listCalls to tell a hit from a fetch: 1 after
// the first load, 2 after the start without cache, 3 once the file is too old, 4 for the new
// version, and still 4 after the last two hits.
TEST_F(RequestLibraryGroupsTest, AFileIsUsedUpToItsCacheTimeAndItsVersion) {
    auto first = MinuteCacheRequest::create(at(0).baseURL());
    auto outcome = listen(first);
    first->start();
    ASSERT_TRUE(waitFor([&] { return !outcome->events.empty(); }));
    ASSERT_EQ(listCalls(), 1u);
    const std::string path = first->filePathOfCache();
    ASSERT_TRUE(platform::files::exists(path));
    // The version is kept as text in a file of its own next to the data, and is written even when
    // it is 0.
    EXPECT_EQ(platform::files::readText(first->filePathOfTheCacheVersion()), "0");

    // 60 s old: a hit, delivered before start returns, from a request on another base (the base is not in the key).
    age(path, 60);
    // The base leads away from the station, so the list in the reply can only have come from the
    // file.
    auto hit = MinuteCacheRequest::create("http://127.0.0.1:1/");
    auto hitOutcome = listen(hit);
    hit->start();
    EXPECT_EQ(hitOutcome->events, std::vector<std::string>{"success"});
    EXPECT_TRUE(hit->isDataFromCache());
    EXPECT_FALSE(hit->isRunning());
    EXPECT_EQ(hitOutcome->object, outcome->object);
    EXPECT_EQ(hit->responseJSONObject(), outcome->object);
    // The callbacks are let go after delivery, so the same request needs a new listen before its
    // next start.
    EXPECT_FALSE(hit->successCallback);

    // After a hit the request still reaches the network without the cache, and writes nothing.
    auto again = listen(hit);
    hit->setRequestBaseURL(at(0).baseURL());
    // At 30 seconds a normal start would be a hit, so a second call at the station proves that the
    // cache was passed over. The age still being 30 afterwards proves that the reply was not
    // saved.
    age(path, 30);
    hit->startWithOutChche();
    ASSERT_TRUE(waitFor([&] { return !again->events.empty(); }));
    EXPECT_EQ(listCalls(), 2u);
    EXPECT_EQ(UQBaseCacheRequest::durationOfCacheFile(path), 30);

    // 61 s old: the network.
    age(path, 61);
    auto stale = MinuteCacheRequest::create(at(0).baseURL());
    auto staleOutcome = listen(stale);
    stale->start();
    // Nothing may have been delivered yet at this point; on a hit the success would already be in
    // the list.
    EXPECT_TRUE(staleOutcome->events.empty());
    ASSERT_TRUE(waitFor([&] { return !staleOutcome->events.empty(); }));
    EXPECT_EQ(listCalls(), 3u);

    // A new version goes to the network and rewrites both files.
    auto newer = MinuteCacheRequest::create(at(0).baseURL());
    newer->version = 2;
    auto newerOutcome = listen(newer);
    newer->start();
    ASSERT_TRUE(waitFor([&] { return !newerOutcome->events.empty(); }));
    EXPECT_EQ(listCalls(), 4u);
    EXPECT_EQ(platform::files::readText(newer->filePathOfTheCacheVersion()), "2");
    // Gives the rewritten file a known age on the test clock, well within the limit, so that only
    // the version decides.
    age(path, 10);
    auto newerHit = MinuteCacheRequest::create(at(0).baseURL());
    newerHit->version = 2;
    listen(newerHit);
    newerHit->start();
    EXPECT_TRUE(newerHit->isDataFromCache());

    // Without a version file the data counts as version 0.
    ASSERT_TRUE(platform::files::removeItem(newer->filePathOfTheCacheVersion()).ok());
    // This request has version 0 and therefore accepts the data, although a request of version 2
    // wrote it.
    auto unversioned = MinuteCacheRequest::create(at(0).baseURL());
    listen(unversioned);
    unversioned->start();
    EXPECT_TRUE(unversioned->isDataFromCache());
    EXPECT_EQ(listCalls(), 4u);
}

// An unusable cache must never reach the caller as an error: the request falls back to the network
// and succeeds.
TEST_F(RequestLibraryGroupsTest, ADamagedFileOrAFileInTheFoldersPlaceGoesToTheNetwork) {
    auto first = MinuteCacheRequest::create(at(0).baseURL());
    auto outcome = listen(first);
    first->start();
    ASSERT_TRUE(waitFor([&] { return !outcome->events.empty(); }));
    // The version file is left as it was, so only the content of the data file can turn this into
    // a miss.
    ASSERT_TRUE(platform::files::writeAtomically(first->filePathOfCache(), std::string_view("garbage")).ok());
    auto damaged = MinuteCacheRequest::create(at(0).baseURL());
    auto damagedOutcome = listen(damaged);
    damaged->start();
    EXPECT_FALSE(damaged->isDataFromCache());
    ASSERT_TRUE(waitFor([&] { return !damagedOutcome->events.empty(); }));
    EXPECT_EQ(damagedOutcome->events, std::vector<std::string>{"success"});
    EXPECT_EQ(listCalls(), 2u);

    const std::string folder = platform::AppHome::library() + "LazyRequestCache";
    ASSERT_TRUE(platform::files::removeItem(folder).ok());
    // With a plain file under the folder's name, nothing could be stored below it. Asking for the
    // base path removes the file and puts a folder there.
    ASSERT_TRUE(platform::files::writeAtomically(folder, std::string_view("a file")).ok());
    EXPECT_EQ(UQBaseCacheRequest::basePathOfCache(), folder);
    EXPECT_TRUE(platform::files::isDirectory(folder));
}

// Both rounds run the same members, of which the second fails. The rule decides whether the others
// may finish or are cut off, and each round must report exactly one event.
TEST_F(RequestLibraryGroupsTest, ABatchRunsADuplicateOnceAndEndsAsTheFailureRuleSays) {
    at(0).route("GET", "/api/fail", [](const HttpRequest&) { return HttpResponse::jsonText("{}", 500); });
    for (bool cancelOnError : {false, true}) {
        at(0).clearCaptured();
        // Holds back the third reply so that the failure comes first. Without the delay the third
        // member could be done before there is anything to cancel.
        at(0).setFault("/api/step/3", Fault::delay(0.3));
        auto one = step("1");
        auto two = UQBaseRequest::create();
        two->setRequestBaseURL(at(0).baseURL());
        two->setRequestURL("api/fail");
        auto three = step("3");
        // The first request is listed twice as the same object. The batch keeps it once, so four
        // entries make three requests and the station sees step 1 a single time.
        auto batch = UQBatchRequest::create(std::vector{one, two, one, three});
        EXPECT_EQ(batch->requests.size(), 3u);
        batch->cancelWhenErrorOccur = cancelOnError;
        std::vector<std::string> events;
        std::shared_ptr<UQBaseRequest> failed;
        // Set apart from the other two callbacks, because the start call takes only success and
        // failure.
        batch->cancelCallback = [&](const UQBatchRequest::Self&) { events.push_back("cancel"); };
        batch->startBatchReqeustSuccessCallback(
            [&](const UQBatchRequest::Self&) { events.push_back("success"); },
            [&](const UQBatchRequest::Self&, const std::shared_ptr<UQBaseRequest>& r, const platform::Error&) {
                events.push_back("failure");
                failed = r;
            });
        // The shared manager holds the batch while it runs and lets it go at the end, whether it
        // failed or was cancelled.
        EXPECT_EQ(UQBatchRequestManager::sharedManager()->batchRequests.size(), 1u);
        ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
        // The third member may still be running when the event arrives, so its response is looked
        // at only after everything is quiet.
        settle();
        // With cancelWhenErrorOccur the failure itself is not reported; the cancel callback takes
        // its place.
        EXPECT_EQ(events, std::vector<std::string>{cancelOnError ? "cancel" : "failure"});
        if (!cancelOnError) {
            // The callback names the member that failed. The third one still got its reply, as a
            // failure does not stop the rest under this rule.
            EXPECT_EQ(failed, two);
            EXPECT_EQ(three->responseObject["step"].asString(), "3");
        } else {
            // Cut off during its delay, so no response was ever stored.
            EXPECT_TRUE(three->responseObject.isNull());
        }
        EXPECT_EQ(at(0).capturedRequests("/api/step/1").size(), 1u);
        EXPECT_FALSE(batch->isRunning());
        EXPECT_FALSE(batch->isCanceling());
        EXPECT_TRUE(UQBatchRequestManager::sharedManager()->batchRequests.empty());
        at(0).clearFaults();
    }
}

TEST_F(RequestLibraryGroupsTest, AChainStopsAtItsFirstFailureAndAStalledMemberEndsByItsTimeOut) {
    // Builds a chain and starts it at once. The results go into the caller's variables by
    // reference, so these have to outlive the chain, and events must be cleared between two
    // chains.
    auto chainOf = [&](std::vector<std::shared_ptr<UQBaseRequest>> members, std::vector<std::string>& events,
                       std::shared_ptr<UQBaseRequest>& last, Value& object) {
        auto chain = UQChainRequest::create(members);
        chain->startChainRequestSuccessCallback(
            [&](const UQChainRequest::Self&, const std::shared_ptr<UQBaseRequest>& r, const Value& o) {
                events.push_back("success");
                last = r;
                object = o;
            },
            [&](const UQChainRequest::Self&, const std::shared_ptr<UQBaseRequest>& r, const platform::Error&) {
                events.push_back("failure");
                last = r;
            });
        return chain;
    };
    std::vector<std::string> events;
    std::shared_ptr<UQBaseRequest> last;
    Value object;
    auto third = step("3");
    auto chain = chainOf({step("1"), step("2"), third}, events, last, object);
    ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"success"});
    // The success callback gets the last member and its reply, here step 3; the replies of earlier
    // members are not passed to it.
    EXPECT_EQ(last, third);
    EXPECT_EQ(object["step"].asString(), "3");
    EXPECT_EQ(at(0).capturedCount(), 3u);

    at(0).clearCaptured();
    events.clear();
    auto bad = UQBaseRequest::create();
    bad->setRequestBaseURL(at(0).baseURL());
    // There is no route for this path, so the second member fails and step 3 must never be asked
    // for.
    bad->setRequestURL("api/missing");
    auto failing = chainOf({step("1"), bad, step("3")}, events, last, object);
    ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
    settle();
    EXPECT_EQ(events, std::vector<std::string>{"failure"});
    EXPECT_EQ(last, bad);
    EXPECT_TRUE(at(0).capturedRequests("/api/step/3").empty());

    // A member whose station never answers ends by its time-out on the clock.
    events.clear();
    at(0).setFault("/api/step/2", Fault::stall());
    auto stalled = step("2");
    // Shorter than the 6 seconds by which the clock moves below, so one step is enough once the
    // timer is set.
    stalled->setRequestTimeoutInterval(5);
    auto waiting = chainOf({step("1"), stalled}, events, last, object);
    // Waits until both calls have reached the station. Only then is the first member done and the
    // second one hanging.
    ASSERT_TRUE(at(0).waitForCaptured(2));
    // The call's timer is set once its start reaches the main loop; time moves on until it fires.
    ASSERT_TRUE(waitFor([&] {
        // Moving the clock once could come before the timer exists and would then have no effect,
        // so it moves again on each pass until the failure is reported.
        if (events.empty()) clock().advance(6);
        return !events.empty();
    }));
    EXPECT_EQ(events, std::vector<std::string>{"failure"});
    EXPECT_EQ(last, stalled);
    EXPECT_TRUE(UQChainRequestManager::sharedManager()->chainRequests.empty());
    // Lets the station end the call it is still holding, now that the request has given up on it.
    at(0).releaseStalls();
}

// Goes through one cookie file: saving, reading by host, looking up a name, changing the file, and
// finally using it in real requests.
TEST_F(RequestLibraryGroupsTest, TheCookieServerMatchesWholeNamesAndAnswersOnlyStations) {
    auto cookies = UQ_Cookie::getInstace();
    EXPECT_EQ(cookies->stringDataKey, "cookiesStringData.json");
    EXPECT_EQ(cookies->arrayDataKey, "cookiesArrayData.json");
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("127.0.0.1").empty());

    // An older store under the array key's name. Any save removes it, so old and new cookies
    // cannot exist side by side.
    const std::string oldPath = platform::AppHome::documents() + "/cookiesArrayData.json";
    ASSERT_TRUE(platform::files::writeAtomically(oldPath, std::string_view("archived")).ok());
    cookies->saveCookieArray("");
    EXPECT_FALSE(platform::files::exists(oldPath)); // deleted even for an empty text
    cookies->saveCookieArray("a=1; Path=/, user_id=42; Path=/");
    using Fields = std::map<std::string, std::string>;
    // The Path attributes are left out and the two pairs are joined into one Cookie header. Only a
    // station's host gets them; another host or an empty one gets no fields at all.
    EXPECT_EQ(cookies->getNSHTTPCookieWithUrlstr("127.0.0.1"), (Fields{{"Cookie", "a=1; user_id=42"}}));
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("elsewhere.example").empty());
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("").empty());

    struct Case {
        const char* text;
        std::optional<std::string> value;
    };
    // A name must match as a whole. In "xuser_id=7, user_id=8" the search passes over the longer
    // name and goes on to find 8. Without a match the result is no value, which differs from an
    // empty one.
    for (const Case& c : {Case{"user_id=42; path=/", "42"}, Case{"xuser_id=7; path=/", std::nullopt},
                          Case{"xuser_id=7, user_id=8", "8"}, Case{"", std::nullopt}}) {
        EXPECT_EQ(UQ_Cookie::valueForName("user_id", c.text), c.value) << c.text;
    }

    // Switching the keys switches the file. Nothing has been saved under the new name, so the host
    // that had cookies before now gets none.
    cookies->setStringDataKey("other.json", "older.json");
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("127.0.0.1").empty());
    // An empty text is not stored, and the overload with a path reports that as false.
    EXPECT_FALSE(cookies->saveCookieArray("", platform::AppHome::documents() + "/other.json"));

    // A request with the cookie server sends the pairs and keeps the reply's Set-Cookie.
    cookies->setStringDataKey("cookiesStringData.json", "cookiesArrayData.json");
    // Returns the Cookie header it received, so the reply shows what was sent, and sets a new
    // cookie for the request after it.
    at(0).route("GET", "/api/login", [](const HttpRequest& r) {
        return HttpResponse::json(Value::dictionary({{"cookie", r.header("Cookie").value_or("")}}))
            .header("Set-Cookie", "user_id=43; Path=/");
    });
    auto r = UQBaseRequest::create();
    r->setRequestBaseURL(at(0).baseURL());
    r->setRequestURL("api/login");
    r->cookieServer = cookies;
    auto outcome = listen(r);
    r->start();
    ASSERT_TRUE(waitFor([&] { return !outcome->events.empty(); }));
    EXPECT_EQ(outcome->object["cookie"].asString(), "a=1; user_id=42");
    // The reply's header text replaces the whole content: a=1 is gone, and the Path attribute is
    // stored with the pair and left out only when a header is built.
    EXPECT_EQ(cookies->cookieArrFromFilepath(platform::AppHome::documents() + "/cookiesStringData.json"),
              "user_id=43; Path=/");

    // The login cookie store serves the library as well, on the same file.
    auto again = UQBaseRequest::create();
    again->setRequestBaseURL(at(0).baseURL());
    again->setRequestURL("api/login");
    // A different class, but it reads the file written by the request before, so the user_id=43
    // that arrived there is sent here.
    again->cookieServer = NUV_Cookie::getInstace();
    auto second = listen(again);
    again->start();
    ASSERT_TRUE(waitFor([&] { return !second->events.empty(); }));
    EXPECT_EQ(second->object["cookie"].asString(), "user_id=43");
}

} // namespace
