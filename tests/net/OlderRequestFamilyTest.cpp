/*
 * Exercises the older NUV request classes. A plain request only tells its accessory that it
 * starts, the network config prefers one server address over its own stored one, and a cached
 * request answers from a file on disk. One Accessory object can be both accessory and delegate, so
 * a single log shows the order of callbacks from both roles. The config test expects an empty base
 * address at its start, so nothing may set one before it runs.
 */
#include "net/NUV_ServerManager.h"
#include "net/request_library/NUV_BaseCacheRequest.h"
#include "net/request_library/NUV_BaseRequest.h"
#include "net/request_library/NUV_NetworkConfig.h"
#include "net/request_library/NUV_RequestHelper.h"
#include "net/request_library/UQBaseCacheRequest.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <sys/time.h>

using platform::Value;

namespace {

// Notes only which callback came and in what order; the request and the value passed along are
// ignored. "finish" is the delegate's entry, the other three are the accessory's.
struct Accessory : NUVRequestAccessoryDelegate, NUVRequestDelegate {
    std::vector<std::string> log;
    void requestWillStart(const std::shared_ptr<NUV_BaseRequest>&) override { log.push_back("willStart"); }
    void requestWillStop(const std::shared_ptr<NUV_BaseRequest>&) override { log.push_back("willStop"); }
    void requestDidStop(const std::shared_ptr<NUV_BaseRequest>&) override { log.push_back("didStop"); }
    void request(const std::shared_ptr<NUV_BaseRequest>&, const Value&) override { log.push_back("finish"); }
};

// URL and argument are the same in each instance, so a file saved by one request is found by the
// next. The limit of 60 seconds is what the aged file below is measured against.
class MinuteOlderRequest : public NUV_BaseCacheRequest {
    APP_OBJECT(MinuteOlderRequest, NUV_BaseCacheRequest)
public:
    int64_t cacheTimeInSeconds() const override { return 60; }
    std::string requestURL() const override { return "/api/news20/list"; }
    Value requestArgument() const override { return Value::dictionary({{"req_funType", "N1"}}); }

protected:
    MinuteOlderRequest() = default;
    void init() {}
};

TEST(OlderRequestFamily, StartingTellsTheAccessoryAndSendsNothing) {
    auto accessory = std::make_shared<Accessory>();
    auto r = NUV_BaseRequest::create();
    r->accessoryDelegate = accessory;
    // Both blocks raise the same counter, so a zero rules out a success as well as a failure.
    int delivered = 0;
    r->startWithSuccessBlock([&](const NUV_BaseRequest::Self&, const Value&) { ++delivered; },
                             [&](const NUV_BaseRequest::Self&, const platform::Error&) { ++delivered; });
    EXPECT_EQ(accessory->log, std::vector<std::string>{"willStart"});
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(r->successBlock());
    r->clearBlock();
    EXPECT_FALSE(r->successBlock());
    EXPECT_FALSE(r->failureBlock());
    // Stopping still reports willStop and didStop, in that order, although no call was ever sent.
    r->stop();
    EXPECT_EQ(accessory->log, (std::vector<std::string>{"willStart", "willStop", "didStop"}));
    EXPECT_EQ(r->requestTimeoutInterval(), 15.0);
    EXPECT_FALSE(r->statusCodeValidator());
    // The URL already holds a query, so the pair is joined with an ampersand, and the space in the
    // value becomes %20.
    EXPECT_EQ(NUV_RequestHelper::appendComponentDict({{"k", "a b"}}, "/x?y=1"), "/x?y=1&k=a%20b");
}

TEST(OlderRequestFamily, TheGlobalBaseIsTheSuperUserAddressOfSite202First) {
    auto config = NUV_NetworkConfig::sharedInstance();
    EXPECT_EQ(config->golbalBaseURL(), "");
    config->setGolbalBaseURL("http://stored.example/");
    EXPECT_EQ(config->golbalBaseURL(), "http://stored.example/");
    // From here the address of site 202 wins over the stored one, which stays in place behind it.
    NUV_ServerManager::serverManager()->setSuperUserIp("http://10.9.8.7:8080/", 202);
    EXPECT_EQ(config->golbalBaseURL(), "http://10.9.8.7:8080/");
    EXPECT_TRUE(config->hasGolbalDomainUrl());
    // hasGolbalDomainUrl follows the stored address and not the effective one: it turns false
    // here, while golbalBaseURL goes on returning the address of site 202.
    config->setGlobalBaseUrl("");
    EXPECT_FALSE(config->hasGolbalDomainUrl());
    EXPECT_EQ(config->golbalBaseURL(), "http://10.9.8.7:8080/");
    // A null value adds no component, so the key alone does not count as one.
    config->addGlobalUrlComponentWithkey("k", Value());
    EXPECT_FALSE(config->hasBaseUrlComponent());
}

TEST(OlderRequestFamily, TheCachedTwinAnswersFromTheSharedFolderAndAMissDeliversNothing) {
    platform::TestClock clock;
    auto accessory = std::make_shared<Accessory>();
    auto r = MinuteOlderRequest::create();
    r->accessoryDelegate = accessory;
    r->delegate = accessory;
    std::vector<Value> delivered;
    r->startWithSuccessBlock([&](const NUV_BaseRequest::Self&, const Value& o) { delivered.push_back(o); }, nullptr);
    EXPECT_TRUE(delivered.empty()); // a miss: nothing is fetched
    EXPECT_EQ(accessory->log, std::vector<std::string>{"willStart"});

    const Value reply = Value::dictionary({{"news", Value::array({Value::dictionary({{"title", "要闻"}})})}});
    // Starting fetches nothing, so no reply would ever fill the cache; the test writes the file
    // itself.
    r->saveToCacheFileWithResponseJSON(reply);
    const std::string path = r->filePathOfCache();
    EXPECT_EQ(path.substr(0, path.rfind('/')), platform::AppHome::library() + "LazyRequestCache");
    // Exactly as old as cacheTimeInSeconds allows: an age of 60 against a limit of 60 still counts
    // as a hit.
    double when = clock.now().secondsSince1970 - 60;
    timeval times[2] = {{time_t(when), 0}, {time_t(when), 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);

    // No accessory is set on this one, so the cleared log can only gain the delegate's "finish".
    auto hit = MinuteOlderRequest::create();
    hit->delegate = accessory;
    accessory->log.clear();
    hit->startWithSuccessBlock([&](const NUV_BaseRequest::Self&, const Value& o) { delivered.push_back(o); }, nullptr);
    // The main loop has not run since the start, so a hit must deliver before
    // startWithSuccessBlock returns.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], reply);
    EXPECT_EQ(accessory->log, std::vector<std::string>{"finish"});
    EXPECT_TRUE(hit->isDataFromCache());
    // The block is dropped once it has been called, which also frees whatever it captured.
    EXPECT_FALSE(hit->successBlock());
    EXPECT_EQ(hit->responseJSONObject(), reply);
}

} // namespace
