#include "NetRequestSupport.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "net/request_library/UQBaseRequest.h"
#include "net/request_library/UQNetworkConfig.h"
#include "net/request_library/UQNetworkHelper.h"
#include "net/request_library/UQRequestManager.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/network/URLError.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

using namespace nettest;
using platform::Value;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// What one run of a request delivered, in order.
struct Outcome {
    std::vector<std::string> events; // "success", "failure", "cancel"
    Value object;
    std::optional<platform::Error> error;
};

std::shared_ptr<Outcome> listen(const std::shared_ptr<UQBaseRequest>& request) {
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

bool waitFor(const Outcome& outcome, size_t count = 1) {
    return platform::RunLoop::main().runUntil([&] { return outcome.events.size() >= count; },
                                              testsupport::kRealTimeWait);
}

void settle() { EXPECT_TRUE(testsupport::waitUntilQuiet()); }

std::string text(const Value& bytes) {
    const auto* data = bytes.dataPtr();
    return data ? std::string(data->begin(), data->end()) : std::string();
}

// A request that pins the station's certificate for https calls.
class PinnedRequest : public UQBaseRequest {
    APP_OBJECT(PinnedRequest, UQBaseRequest)
public:
    platform::Data certificate;
    std::shared_ptr<UQSecurityPolicy> securityPolicy() const override {
        auto policy = UQSecurityPolicy::create();
        policy->SSLPiningMode = 2;
        policy->pinnedCertificates = {certificate};
        return policy;
    }

protected:
    PinnedRequest() = default;
    void init(platform::Data cer) { certificate = std::move(cer); }
};

class Recorder : public UQRequestAccessory, public UQRequestDelegate {
public:
    explicit Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void requestWillStart(const std::shared_ptr<platform::Object>&) override { log_->push_back(name_ + ".willStart"); }
    void requestDidStart(const std::shared_ptr<platform::Object>&) override { log_->push_back(name_ + ".didStart"); }
    void requestWillStop(const std::shared_ptr<platform::Object>&) override { log_->push_back(name_ + ".willStop"); }
    void requestDidStop(const std::shared_ptr<platform::Object>&) override { log_->push_back(name_ + ".didStop"); }
    void request(const std::shared_ptr<UQBaseRequest>&, const Value&) override { log_->push_back(name_ + ".finish"); }
    void request(const std::shared_ptr<UQBaseRequest>&, const platform::Error&) override {
        log_->push_back(name_ + ".fail");
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Two news stations (site 203, main function 6) with the news service.
class RequestLibraryTest : public StationsTest {
protected:
    void SetUp() override { startStations({serving({203}, "一"), serving({203}, "二")}); }

    std::shared_ptr<UQBaseRequest> request(const std::string& path, uint64_t method = UQRequestMethodGET) {
        auto r = UQBaseRequest::create();
        r->setRequestBaseURL(at(0).baseURL());
        r->setRequestURL(path);
        r->setRequestMethod(method);
        return r;
    }
    // Answers every call below /api/echo/ with what it received.
    void echo(size_t station = 0) {
        at(station).route("*", "/api/echo/*", [station](const HttpRequest& r) {
            auto headers = Value::dictionary();
            for (auto& [name, value] : r.headers) headers.set(name, value);
            return HttpResponse::json(Value::dictionary({{"station", int(station)},
                                                         {"method", r.method},
                                                         {"target", r.target},
                                                         {"body", r.body},
                                                         {"headers", headers}}));
        });
    }
};

TEST(RequestLibraryURLs, AreBuiltFromTheBaseThePathAndTheGlobalItems) {
    auto config = UQNetworkConfig::shareInstance();
    auto r = UQBaseRequest::create();
    r->setRequestBaseURL("http://10.0.0.1:80/");
    r->setRequestURL("/api/news20/list");
    EXPECT_EQ(UQRequestManager::_URLStringFromRequest(*r), "http://10.0.0.1:80//api/news20/list");
    r->setRequestURL("HTTP://other.example/a?b=1");
    EXPECT_EQ(UQRequestManager::_URLStringFromRequest(*r), "HTTP://other.example/a?b=1");

    config->addGlobalUrlComponentWithkey("k", "a b");
    config->addGlobalUrlComponentWithkey("", "ignored");
    r->setRequestURL("/x");
    EXPECT_EQ(UQRequestManager::_URLStringFromRequest(*r), "http://10.0.0.1:80//x?k=a%20b");
    r->setRequestURL("/x?y=1");
    EXPECT_EQ(UQRequestManager::_URLStringFromRequest(*r), "http://10.0.0.1:80//x?y=1&k=a%20b");
    r->setRequestURL("https://complete.example/p"); // complete URLs get no global items
    EXPECT_EQ(UQRequestManager::_URLStringFromRequest(*r), "https://complete.example/p");

    r->setRequestBaseURL("");
    r->setRequestURL("/x");
    EXPECT_EQ(UQRequestManager::_URLStringFromRequest(*r), std::nullopt);
    config->globalBaseURL = "http://global.example";
    EXPECT_EQ(UQRequestManager::_URLStringFromRequest(*r), "http://global.example/x?k=a%20b");
}

TEST(RequestLibraryURLs, CookieHostsAndQueryHelpers) {
    struct Case {
        const char* url;
        const char* host;
    };
    for (const Case& c : {Case{"http://10.1.2.3:8080/api/x", "10.1.2.3"}, Case{"https://host/p", "host"},
                          Case{"no scheme here", ""}, Case{"http://bare", "bare"}}) {
        EXPECT_EQ(UQRequestManager::_headCookieUrl(c.url), c.host) << c.url;
    }
    using namespace UQNetworking;
    EXPECT_EQ(encodeUrlSting("a.b c/d?e=f&g#h:i@j"), "a.b%20c%2Fd%3Fe%3Df%26g%23h%3Ai%40j");
    EXPECT_EQ(encodeUrlSting("新闻"), "%E6%96%B0%E9%97%BB");
    EXPECT_EQ(uq_stringConvertFromParameterDictionary({}), "");
    EXPECT_EQ(uq_stringConvertFromParameterDictionary({{"a", 1}, {"b", "x y"}}), "&a=1&b=x%20y");
    EXPECT_EQ(uq_appendComponentDict("/p", {}), "/p");
    EXPECT_EQ(uq_md5StringFromString(""), std::nullopt);
    EXPECT_EQ(uq_md5StringFromString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(uq_netGetDocumentPathWithFileName(""),
              uq_netGetDocumentPathWithFileName("x").substr(0, uq_netGetDocumentPathWithFileName("x").size() - 2));
}

TEST(RequestLibraryJSONCheck, FollowsTheValidatorTree) {
    const Value validator = Value::dictionary({{"data", "array"}, {"name", "string"}});
    struct Case {
        const char* json;
        bool passes;
    };
    const Case cases[] = {
        {R"({"data": [], "name": "x"})", true},
        {R"({"data": null, "name": "x"})", true},
        {R"({"name": "x"})", false},
        {R"({"data": [], "name": 3})", false},
        {R"({"data": [], "name": "x", "other": 1})", true},
        {R"([])", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UQNetworkHelper::checkJSON(platform::json::parse(c.json).value(), validator), c.passes) << c.json;
    }
    const Value rows = Value::array({Value::dictionary({{"id", "number"}})});
    EXPECT_TRUE(UQNetworkHelper::checkJSON(platform::json::parse(R"([{"id": 1}, {"id": 2}])").value(), rows));
    EXPECT_FALSE(UQNetworkHelper::checkJSON(platform::json::parse(R"([{"id": 1}, {"id": "2"}])").value(), rows));
    EXPECT_TRUE(UQNetworkHelper::checkJSON(Value::array(), rows));
    EXPECT_FALSE(UQNetworkHelper::checkJSON(Value::array({1}), Value::array()));
}

TEST_F(RequestLibraryTest, TheNewsListParametersAreSentExactlyAndTheReplyComesAsBytes) {
    auto r = request("/api/news20/list");
    r->setRequestSerializerType(UQRequestSerializerTypeHTTP);
    r->setResponseSerializerType(UQResponseSerializerTypeHTTP);
    r->setRequestParameters(Value::dictionary({{"req_count", "20"}, {"req_funType", "N1"}, {"req_sinceId", "0"}}));
    auto outcome = listen(r);
    r->start();
    ASSERT_TRUE(waitFor(*outcome));
    ASSERT_EQ(outcome->events, std::vector<std::string>{"success"});
    auto sent = at(0).capturedRequests("/api/news20/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].queryItems(),
              (std::map<std::string, std::string>{{"req_count", "20"}, {"req_funType", "N1"}, {"req_sinceId", "0"}}));
    EXPECT_TRUE(sent[0].body.empty());
    auto reply = platform::json::parse(text(outcome->object));
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.value()["news"].size(), 20u);
    EXPECT_EQ(r->responseObject, outcome->object);
    EXPECT_EQ(r->responseStatusCode(), 200);
    EXPECT_FALSE(r->isRunning());

    // The last page holds what is left.
    r->setRequestParameters(Value::dictionary({{"req_count", "20"}, {"req_funType", "N1"}, {"req_sinceId", "2"}}));
    r->start();
    ASSERT_TRUE(waitFor(*outcome, 2));
    EXPECT_EQ(platform::json::parse(text(outcome->object)).value()["news"].size(), 5u);
}

TEST_F(RequestLibraryTest, BodiesGoAsJSONOrFormAndHeadersOnlyAsCleanTexts) {
    echo();
    struct Case {
        uint64_t serializer;
        const char* body;
    };
    for (const Case& c :
         {Case{UQRequestSerializerTypeJSON, R"({"a":"1","b":2})"}, Case{UQRequestSerializerTypeHTTP, "a=1&b=2"}}) {
        auto r = request("/api/echo/body", UQRequestMethodPOST);
        r->setRequestSerializerType(c.serializer);
        r->setRequestParameters(Value::dictionary({{"a", "1"}, {"b", 2}}));
        r->setRequestDefaultHeader(Value::dictionary({{"X-Default", "d"}, {"X-Own", "default"}}));
        r->setRequestHeader(Value::dictionary({{"X-Own", "own"}, {"X-Number", 7}, {"X-Split", "a\r\nX-Injected: 1"}}));
        auto outcome = listen(r);
        r->start();
        ASSERT_TRUE(waitFor(*outcome));
        ASSERT_EQ(outcome->events, std::vector<std::string>{"success"});
        const Value& got = outcome->object;
        EXPECT_EQ(got["method"].asString(), "POST");
        EXPECT_EQ(got["body"].asString(), c.body);
        const Value& headers = got["headers"];
        EXPECT_EQ(headers["X-Default"].asString(), "d");
        EXPECT_EQ(headers["X-Own"].asString(), "own");
        EXPECT_FALSE(headers.contains("X-Number"));
        EXPECT_FALSE(headers.contains("X-Split"));
        EXPECT_FALSE(headers.contains("X-Injected"));
    }
    // Parameters that are not JSON fail under the JSON serialiser, without a call.
    at(0).clearCaptured();
    auto r = request("/api/echo/body", UQRequestMethodPOST);
    r->setRequestParameters(Value(std::static_pointer_cast<platform::Object>(UQSecurityPolicy::create())));
    auto outcome = listen(r);
    r->start();
    ASSERT_TRUE(waitFor(*outcome));
    EXPECT_EQ(outcome->events, std::vector<std::string>{"failure"});
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

TEST_F(RequestLibraryTest, JSONRepliesNeedAGoodStatusAndAJSONType) {
    at(0).route("GET", "/api/reply/{kind}", [](const HttpRequest& r) {
        const std::string kind = r.params.at("kind");
        if (kind == "json") return HttpResponse::jsonText(R"({"ok":1})");
        if (kind == "textjson") return HttpResponse::bytes(R"({"ok":2})", "text/json");
        if (kind == "javascript") return HttpResponse::bytes(R"({"ok":3})", "text/javascript");
        if (kind == "plain") return HttpResponse::bytes(R"({"ok":4})", "text/plain");
        if (kind == "broken") return HttpResponse::bytes("{", "application/json");
        return HttpResponse::jsonText(R"({"ok":0})", kind == "299" ? 299 : 500);
    });
    struct Case {
        const char* kind;
        bool succeeds;
    };
    for (const Case& c : {Case{"json", true}, Case{"textjson", true}, Case{"javascript", true}, Case{"299", true},
                          Case{"plain", false}, Case{"broken", false}, Case{"500", false}}) {
        auto r = request(std::string("/api/reply/") + c.kind);
        auto outcome = listen(r);
        r->start();
        ASSERT_TRUE(waitFor(*outcome)) << c.kind;
        EXPECT_EQ(outcome->events, std::vector<std::string>{c.succeeds ? "success" : "failure"}) << c.kind;
        EXPECT_EQ(r->error.has_value(), !c.succeeds) << c.kind;
        if (!c.succeeds) {
            EXPECT_TRUE(r->responseObject.isNull()) << c.kind;
        }
        // Raw replies take any status 200-299 and type, as bytes.
        auto raw = request(std::string("/api/reply/") + c.kind);
        raw->setResponseSerializerType(UQResponseSerializerTypeHTTP);
        auto rawOutcome = listen(raw);
        raw->start();
        ASSERT_TRUE(waitFor(*rawOutcome)) << c.kind;
        bool statusGood = std::string(c.kind) != "500";
        EXPECT_EQ(rawOutcome->events, std::vector<std::string>{statusGood ? "success" : "failure"}) << c.kind;
        if (statusGood) {
            EXPECT_TRUE(rawOutcome->object.isData()) << c.kind;
        }
    }
}

TEST_F(RequestLibraryTest, StartTwiceMakesOneCallAndCancelTwiceOneCancel) {
    at(0).setFault("/api/news20/topic", Fault::stall());
    auto r = request("/api/news20/topic");
    r->setRequestParameters(Value::dictionary({{"topic", "t1"}}));
    auto outcome = listen(r);
    r->start();
    auto first = r->task;
    r->start();
    EXPECT_EQ(r->task, first);
    EXPECT_TRUE(r->isRunning());
    EXPECT_TRUE(r->canCancel());
    ASSERT_TRUE(at(0).waitForCaptured(1));
    r->cancel();
    r->cancel();
    EXPECT_TRUE(r->isCanceling());
    ASSERT_TRUE(waitFor(*outcome));
    settle();
    EXPECT_EQ(outcome->events, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(r->isCanceling());
    EXPECT_FALSE(r->isRunning());
    EXPECT_EQ(at(0).capturedCount(), 1u);
    EXPECT_EQ(UQRequestManager::sharedManager()->runningRequestCount(), 0u);

    // A cancel before any start only marks the request; a start still runs it and clears the mark.
    at(0).clearFaults();
    auto later = request("/api/news20/topic");
    auto laterOutcome = listen(later);
    later->cancel();
    EXPECT_TRUE(later->isCanceling());
    later->start();
    ASSERT_TRUE(waitFor(*laterOutcome));
    EXPECT_EQ(laterOutcome->events, std::vector<std::string>{"success"});
    EXPECT_FALSE(later->isCanceling());
}

TEST_F(RequestLibraryTest, AccessoriesFiltersParsersAndTheDelegateHearInOrder) {
    std::vector<std::string> log;
    auto a = std::make_shared<Recorder>("a", &log);
    auto gone = std::make_shared<Recorder>("gone", &log);
    auto b = std::make_shared<Recorder>("b", &log);
    auto r = request("/api/news20/topic");
    r->setRequestParameters(Value::dictionary({{"topic", "t1"}}));
    r->addAccessory(a);
    r->addAccessory(gone);
    r->addAccessory(b);
    r->delegate = a;
    auto outcome = listen(r);
    r->start();
    gone.reset();
    ASSERT_TRUE(waitFor(*outcome));
    EXPECT_EQ(log, (std::vector<std::string>{"a.willStart", "gone.willStart", "b.willStart", "a.didStart",
                                             "gone.didStart", "b.didStart", "a.willStop", "b.willStop", "a.finish",
                                             "a.didStop", "b.didStop"}));
    EXPECT_EQ(outcome->object["news"]["header"][size_t(0)]["guidance"].asString(),
              "专题导读：本专题汇集最新进展与市场反应，梳理其中的要点与影响。");

    // A parser changes what is delivered, not the kept reply.
    struct Parser : UQResponseDataParserAble {
        std::optional<Value> parseNetworkResponseData(const Value& object) override {
            return Value(object["news"]["header"][size_t(0)]["guidance"]);
        }
    };
    auto parser = std::make_shared<Parser>();
    r->dataParser = parser;
    r->start();
    ASSERT_TRUE(waitFor(*outcome, 2));
    EXPECT_EQ(outcome->object.asString(), "专题导读：本专题汇集最新进展与市场反应，梳理其中的要点与影响。");
    EXPECT_TRUE(r->responseObject.isDictionary());

    // A filter turns the success into a failure.
    log.clear();
    r->setResponseFilterCallback([](const UQBaseRequest::Self&, const Value&) -> std::optional<platform::Error> {
        return platform::Error("filter", 7, "rejected");
    });
    r->start();
    ASSERT_TRUE(waitFor(*outcome, 3));
    EXPECT_EQ(outcome->events.back(), "failure");
    EXPECT_EQ(outcome->error->code, 7);
    EXPECT_TRUE(r->responseObject.isNull());
    EXPECT_EQ(log, (std::vector<std::string>{"a.willStart", "b.willStart", "a.didStart", "b.didStart", "a.willStop",
                                             "b.willStop", "a.fail", "a.didStop", "b.didStop"}));
}

TEST_F(RequestLibraryTest, AFailedCallMovesToTheNextNewsStationWithItsOwnHeaders) {
    echo(0);
    echo(1);
    at(0).setFault("/api/echo/*", Fault::statusCode(503));
    auto r = request("/api/echo/news");
    r->setMainFun(6);
    r->setRequestHeader(Value::dictionary({{"X-Mine", "first"}}));
    r->serverManager = NUV_ServerManager::serverManager();
    auto outcome = listen(r);
    r->start();
    // Another request with other headers starts meanwhile.
    auto other = request("/api/news20/topic");
    other->setRequestHeader(Value::dictionary({{"X-Mine", "other"}}));
    auto otherOutcome = listen(other);
    other->start();
    ASSERT_TRUE(waitFor(*outcome));
    ASSERT_TRUE(waitFor(*otherOutcome));
    ASSERT_EQ(outcome->events, std::vector<std::string>{"success"});
    EXPECT_EQ(outcome->object["station"].asInteger(), 1);
    EXPECT_EQ(outcome->object["headers"]["X-Mine"].asString(), "first");
    EXPECT_EQ(outcome->object["target"].asString(), "/api/echo/news");

    // With retries switched off, or no next station, the failure is delivered.
    struct NoStation : UQServerManagerReachAble {
        std::optional<std::string> switchUrlPathWithMainFun(int64_t) override { return std::string(); }
    };
    auto none = std::make_shared<NoStation>();
    auto lost = request("/api/echo/news");
    lost->setMainFun(6);
    lost->serverManager = none;
    auto lostOutcome = listen(lost);
    lost->start();
    ASSERT_TRUE(waitFor(*lostOutcome));
    EXPECT_EQ(lostOutcome->events, std::vector<std::string>{"failure"});
    EXPECT_EQ(lost->responseStatusCode(), 503);

    UQNetworkConfig::shareInstance()->bConnectReTry = false;
    auto kept = request("/api/echo/news");
    kept->setMainFun(6);
    kept->serverManager = NUV_ServerManager::serverManager();
    auto keptOutcome = listen(kept);
    kept->start();
    ASSERT_TRUE(waitFor(*keptOutcome));
    EXPECT_EQ(keptOutcome->events, std::vector<std::string>{"failure"});
}

TEST_F(RequestLibraryTest, AStationThatAlwaysFailsEndsTheWalk) {
    at(0).setFault("/api/*", Fault::statusCode(500));
    at(1).setFault("/api/*", Fault::statusCode(500));
    auto r = request("/api/news20/topic");
    r->setMainFun(6);
    r->serverManager = NUV_ServerManager::serverManager();
    auto outcome = listen(r);
    r->start();
    ASSERT_TRUE(waitFor(*outcome));
    settle();
    EXPECT_EQ(outcome->events, std::vector<std::string>{"failure"});
}

TEST_F(RequestLibraryTest, ThePDFDownloadReportsProgressAndTheUploadToo) {
    auto r = UQBaseRequest::create();
    r->setRequestURL(at(0).baseURL() + "api/news20pdf/report.pdf");
    r->setMainFun(6);
    r->setResponseSerializerType(UQResponseSerializerTypeHTTP);
    std::vector<platform::Progress> progress;
    r->setDownloadProgressCallback([&](const platform::Progress& p) { progress.push_back(p); });
    auto outcome = listen(r);
    r->start();
    ASSERT_TRUE(waitFor(*outcome));
    ASSERT_EQ(outcome->events, std::vector<std::string>{"success"});
    std::string pdf = text(outcome->object);
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().completedUnitCount, int64_t(pdf.size()));

    echo();
    auto up = request("/api/echo/upload", UQRequestMethodPOST);
    up->setRequestParameters(Value::dictionary({{"name", "avatar"}}));
    up->setRequestConstructionCallback([](platform::MultipartFormData& form) {
        form.appendPartWithFileData(platform::Data(100 * 1024, 'x'), "file", "a.png", "image/png");
    });
    std::vector<platform::Progress> sent;
    up->setUploadProgressCallback([&](const platform::Progress& p) { sent.push_back(p); });
    auto upOutcome = listen(up);
    up->start();
    ASSERT_TRUE(waitFor(*upOutcome));
    ASSERT_EQ(upOutcome->events, std::vector<std::string>{"success"});
    EXPECT_NE(upOutcome->object["headers"]["Content-Type"].asString().find("multipart/form-data"), std::string::npos);
    EXPECT_NE(upOutcome->object["body"].asString().find("name=\"file\"; filename=\"a.png\""), std::string::npos);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().completedUnitCount, sent.back().totalUnitCount);
}

TEST_F(RequestLibraryTest, ARawBodyGoesWithOneContentLengthOfItsOwnSize) {
    echo();
    for (int64_t size : {0, -1, 99}) {
        auto r = request("/api/echo/raw", UQRequestMethodPOST);
        r->setBOnlyTransferBinary(true);
        r->setReqData(platform::Data{'b', 'y', 't', 'e', 's'});
        r->setReqSize(size);
        r->setContentType("application/octet-stream");
        r->setRequestHeader(Value::dictionary({{"Content-Length", "0"}, {"X-Raw", "1"}}));
        auto outcome = listen(r);
        r->start();
        ASSERT_TRUE(waitFor(*outcome));
        ASSERT_EQ(outcome->events, std::vector<std::string>{"success"});
        EXPECT_EQ(outcome->object["body"].asString(), "bytes");
        auto sent = at(0).capturedRequests("/api/echo/raw").back();
        EXPECT_EQ(sent.headerValues("Content-Length"), std::vector<std::string>{"5"}) << size;
        EXPECT_EQ(sent.header("Content-Type"), "application/octet-stream");
        EXPECT_EQ(sent.header("X-Raw"), "1");
    }
}

TEST_F(RequestLibraryTest, AnUnknownMethodOrAMissingBaseFailsAtOnceWithoutACall) {
    auto bad = request("/api/news20/topic", 9);
    auto badOutcome = listen(bad);
    bad->start();
    auto lost = request("/api/news20/topic");
    lost->setRequestBaseURL("");
    auto lostOutcome = listen(lost);
    lost->start();
    ASSERT_TRUE(waitFor(*badOutcome));
    ASSERT_TRUE(waitFor(*lostOutcome));
    EXPECT_EQ(badOutcome->events, std::vector<std::string>{"failure"});
    EXPECT_EQ(badOutcome->error->domain, kUQRequestErrorDomain);
    EXPECT_NE(badOutcome->error->message.find("9"), std::string::npos);
    EXPECT_EQ(lostOutcome->events, std::vector<std::string>{"failure"});
    EXPECT_EQ(lostOutcome->error->code, platform::URLErrorCode::BadURL);
    EXPECT_FALSE(bad->isRunning());
    EXPECT_FALSE(lost->isRunning());
    settle();
    EXPECT_EQ(at(0).capturedCount() + at(1).capturedCount(), 0u);
}

TEST_F(RequestLibraryTest, HttpsUsesTheRequestsOwnPolicyOnlyForLowerCaseHttps) {
    auto cer = identity().certificateDER;
    auto pinned = PinnedRequest::create(cer);
    pinned->setRequestURL(at(0).httpsBaseURL() + "api/news20/topic");
    auto outcome = listen(pinned);
    pinned->start();
    ASSERT_TRUE(waitFor(*outcome));
    EXPECT_EQ(outcome->events, std::vector<std::string>{"success"});

    // "HTTPS://" is a complete URL but gets the default policy, which does not trust the station.
    auto upper = PinnedRequest::create(cer);
    std::string url = at(0).httpsBaseURL();
    upper->setRequestURL("HTTPS://" + url.substr(8) + "api/news20/topic");
    auto upperOutcome = listen(upper);
    upper->start();
    // A request without a policy of its own, started at once, is not trusted either.
    auto plain = UQBaseRequest::create();
    plain->setRequestURL(at(0).httpsBaseURL() + "api/news20/topic");
    auto plainOutcome = listen(plain);
    plain->start();
    ASSERT_TRUE(waitFor(*upperOutcome));
    ASSERT_TRUE(waitFor(*plainOutcome));
    EXPECT_EQ(upperOutcome->events, std::vector<std::string>{"failure"});
    EXPECT_EQ(plainOutcome->events, std::vector<std::string>{"failure"});
}

} // namespace
