/*
 * Runs the HTTP client against a local station that answers real requests and keeps a copy of what
 * it received. A test usually installs a route or fault, starts a call with handlers that write
 * into an Outcome, turns the main loop until the call is done, and then compares both the result
 * and the captured request. The main loop has to be run because results are delivered on it.
 * Serializers and the security policy are properties of the client, so a test sets them before the
 * call they are meant for.
 */
#include "NetworkTestSupport.h"

#include "platform/core/Json.h"
#include "platform/network/HTTPClient.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLError.h"
#include "support/RawPeer.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace nettest;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// Collects what the handlers of one call report. They hold a reference to it, so it must stay in
// place until the call has ended; calls counts the endings, which shows a success or failure that
// is delivered twice.
struct Outcome {
    bool done = false;
    HTTPTaskPtr task;
    std::optional<Value> object;
    std::optional<Error> error;
    std::vector<Progress> progress;
    int calls = 0;
};

class HTTPClientTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        client = HTTPClient::create();
        // The echo puts the received method, query and body into its JSON reply, so a test can
        // check a request through the response as well. A body that is not JSON comes back as
        // plain text.
        station.route("*", "/api/echo", [](const HttpRequest& r) {
            auto body = json::parse(r.body);
            return HttpResponse::json(Value::dictionary(
                {{"method", Value(r.method)}, {"query", Value(r.query)}, {"body", body.ok() ? *body : Value(r.body)}}));
        });
    }

    HTTPClient::Success succeed(Outcome& o) {
        return [&o](const HTTPTaskPtr& t, const Value& v) {
            o.task = t;
            o.object = v;
            o.done = true;
            ++o.calls;
        };
    }
    HTTPClient::Failure fail(Outcome& o) {
        return [&o](const HTTPTaskPtr& t, const Error& e) {
            o.task = t;
            o.error = e;
            o.done = true;
            ++o.calls;
        };
    }
    HTTPClient::ProgressHandler track(Outcome& o) {
        return [&o](const Progress& p) { o.progress.push_back(p); };
    }
    // Turns the main loop until either handler has run or the time is up. A timeout ends only this
    // helper, as a fatal assertion returns from the function it stands in, and the calling test
    // carries on.
    void wait(Outcome& o) {
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return o.done; }, testsupport::kRealTimeWait));
    }

    std::shared_ptr<HTTPClient> client;
};

TEST_F(HTTPClientTest, JSONRoundTripAsTheStationCapturedIt) {
    // This replaces the client's default serializer, which sends parameters as a form. Timeout and
    // header values are set on the serializer and end up in each request it builds.
    client->requestSerializer = std::make_shared<JSONRequestSerializer>();
    client->requestSerializer->timeoutInterval = 15;
    client->requestSerializer->setValue("1", "if_test_version");
    Value parameters = Value::dictionary({{"name", "名字"}, {"n", 1}, {"list", Value::array({1.5, true})}});
    Outcome o;
    client->POST(url("api/echo"), parameters, nullptr, succeed(o), fail(o));
    wait(o);
    ASSERT_FALSE(o.error) << o.error->message;
    EXPECT_EQ((*o.object)["method"].asString(), "POST");
    // The parameters went out as JSON, were parsed by the station and came back inside its reply,
    // so equality covers non-ASCII text, integers, fractions, booleans and nesting in both
    // directions.
    EXPECT_EQ((*o.object)["body"], parameters);
    auto captured = station.capturedRequests("/api/echo").at(0);
    EXPECT_EQ(captured.header("Content-Type"), "application/json");
    EXPECT_EQ(captured.header("if_test_version"), "1");
    EXPECT_EQ(o.task->originalRequest().timeoutInterval, 15);
    EXPECT_EQ(o.task->response()->statusCode(), 200);
    EXPECT_EQ(o.task->state(), HTTPTask::State::Completed);
}

TEST_F(HTTPClientTest, ParametersGoToTheQueryOrTheBodyByMethod) {
    Value parameters = Value::dictionary(
        {{"a", "x y"}, {"b", Value::array({1, 2})}, {"c", Value::dictionary({{"d", "&="}})}, {"e", Value()}});
    // A space becomes %20 and not a plus sign, an array repeats its key with [] for each element,
    // a nested dictionary puts its key in brackets, and a null leaves the bare key without an
    // equals sign.
    const std::string query = "a=x%20y&b%5B%5D=1&b%5B%5D=2&c%5Bd%5D=%26%3D&e";
    struct Case {
        std::string method;
        std::string query, body;
    };
    // The same encoded string is expected each time; the method alone decides whether it goes into
    // the query or the body.
    for (const auto& c : std::vector<Case>{{"GET", query, ""},
                                           {"DELETE", query, ""},
                                           {"HEAD", query, ""},
                                           {"POST", "", query},
                                           {"PUT", "", query},
                                           {"PATCH", "", query}}) {
        Outcome o;
        if (c.method == "GET") client->GET(url("api/echo"), parameters, nullptr, succeed(o), fail(o));
        if (c.method == "DELETE") client->DELETE(url("api/echo"), parameters, succeed(o), fail(o));
        // The success handler for HEAD gets the task but no object, so succeed() does not fit and
        // only done is set here.
        if (c.method == "HEAD")
            client->HEAD(
                url("api/echo"), parameters, [&](const HTTPTaskPtr&) { o.done = true; }, fail(o));
        if (c.method == "POST") client->POST(url("api/echo"), parameters, nullptr, succeed(o), fail(o));
        if (c.method == "PUT") client->PUT(url("api/echo"), parameters, succeed(o), fail(o));
        if (c.method == "PATCH") client->PATCH(url("api/echo"), parameters, succeed(o), fail(o));
        wait(o);
        EXPECT_FALSE(o.error) << c.method;
        // Each call has ended before the next one starts, so the newest captured request belongs
        // to this case.
        auto captured = station.capturedRequests().back();
        EXPECT_EQ(captured.method, c.method);
        EXPECT_EQ(captured.query, c.query) << c.method;
        EXPECT_EQ(captured.body, c.body) << c.method;
        if (!c.body.empty()) {
            EXPECT_EQ(captured.header("Content-Type"), "application/x-www-form-urlencoded");
        }
    }
    // A URL that already has a query keeps it, and the parameters follow after an ampersand
    // instead of a second question mark.
    Outcome appended;
    client->GET(url("api/echo?x=1"), Value::dictionary({{"y", 2}}), nullptr, succeed(appended), fail(appended));
    wait(appended);
    EXPECT_EQ(station.capturedRequests().back().query, "x=1&y=2");
}

TEST_F(HTTPClientTest, AMultipartUploadAsTheStationCapturedIt) {
    station.route("POST", "/api/system/user/avatar/upload/",
                  [](const HttpRequest&) { return HttpResponse::jsonText("{\"errCode\":0}"); });
    const Data picture(70000, 0x89);
    Outcome o;
    client->POSTMultipart(
        url("api/system/user/avatar/upload/"), Value::dictionary({{"userId", 42}}),
        [&](MultipartFormData& form) { form.appendPartWithFileData(picture, "file", "avatar.png", "image/png"); },
        track(o), succeed(o), fail(o));
    wait(o);
    ASSERT_FALSE(o.error);
    EXPECT_EQ((*o.object)["errCode"].asInteger(), 0);

    auto captured = station.capturedRequests("/api/system/user/avatar/upload/").at(0);
    auto type = captured.header("Content-Type").value_or("");
    const std::string prefix = "multipart/form-data; boundary=";
    ASSERT_EQ(type.rfind(prefix, 0), 0u) << type;
    // The client picks the boundary, so it is read from the header and used to rebuild the whole
    // expected body, with the parameters ahead of the file part.
    std::string boundary = type.substr(prefix.size());
    std::string expected = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"userId\"\r\n\r\n42\r\n" +
                           "--" + boundary +
                           "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"avatar.png\"\r\n"
                           "Content-Type: image/png\r\n\r\n" +
                           std::string(picture.begin(), picture.end()) + "\r\n--" + boundary + "--\r\n";
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two bodies of more than 70000
    // bytes.
    EXPECT_TRUE(captured.body == expected);
    ASSERT_FALSE(o.progress.empty());
    // Upload progress counts the complete encoded body, with its boundaries and part headers, and
    // not just the picture.
    EXPECT_EQ(o.progress.back().completedUnitCount, int64_t(expected.size()));
    EXPECT_EQ(o.progress.back().totalUnitCount, int64_t(expected.size()));
}

TEST_F(HTTPClientTest, ResponsesOutsideTheAcceptedStatusesAndTypesFail) {
    station.route("GET", "/missing", [](const HttpRequest&) { return HttpResponse::jsonText("{}", 404); });
    station.route("GET", "/page", [](const HttpRequest&) { return HttpResponse::bytes("<html></html>", "text/html"); });
    station.route("GET", "/script", [](const HttpRequest&) { return HttpResponse::bytes("[1]", "text/javascript"); });
    station.route("GET", "/nothing", [](const HttpRequest&) { return HttpResponse::empty(200); });
    station.route("GET", "/broken", [](const HttpRequest&) { return HttpResponse::jsonText("{\"a\":"); });

    // The serializer is set on the client before each request. The Outcome is returned after the
    // wait, when the handlers that refer to this local have run.
    auto get = [&](const std::string& path, std::shared_ptr<HTTPResponseSerializer> serializer) {
        client->responseSerializer = std::move(serializer);
        Outcome o;
        client->GET(url(path), Value(), nullptr, succeed(o), fail(o));
        wait(o);
        return o;
    };
    auto json = std::make_shared<JSONResponseSerializer>();
    auto raw = std::make_shared<HTTPResponseSerializer>();

    // The body is valid JSON, so the status alone makes this fail. The error carries the code 404
    // in its user info, and the response can still be reached through the task.
    auto missing = get("missing", json);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->code, URLErrorCode::BadServerResponse);
    EXPECT_EQ((*missing.error->userInfo)[kURLErrorStatusCodeKey].asInteger(), 404);
    EXPECT_EQ(missing.task->response()->statusCode(), 404);
    // The plain serializer checks the status too; it differs from the JSON one in the content
    // types it takes.
    EXPECT_EQ(get("missing", raw).error->code, URLErrorCode::BadServerResponse);

    // HTML is refused by the JSON serializer because of its type, while the plain one hands over
    // the same bytes untouched.
    EXPECT_EQ(get("page", json).error->code, URLErrorCode::CannotDecodeContentData);
    auto page = get("page", raw);
    ASSERT_FALSE(page.error);
    EXPECT_EQ(*page.object->dataPtr(), Data({'<', 'h', 't', 'm', 'l', '>', '<', '/', 'h', 't', 'm', 'l', '>'}));
    // A script type still counts as JSON, so [1] is parsed into an array.
    EXPECT_EQ(*get("script", json).object, Value::array({1}));
    // An empty body with status 200 is a success with a null object, unlike the cut-off JSON
    // below, which is an error.
    auto nothing = get("nothing", json);
    EXPECT_FALSE(nothing.error);
    EXPECT_TRUE(nothing.object->isNull());
    EXPECT_TRUE(get("broken", json).error);
}

TEST_F(HTTPClientTest, CancelIsReportedOnceAsCancelled) {
    station.setFault("/slow", Fault::stall());
    Outcome o;
    auto task = client->GET(url("slow"), Value(), nullptr, succeed(o), fail(o));
    // Waiting until the station has the request makes sure that cancel() meets a call in flight.
    // The stalled reply keeps it from finishing first.
    ASSERT_TRUE(station.waitForCaptured(1));
    EXPECT_EQ(client->tasks().size(), 1u);
    task->cancel();
    task->cancel();
    EXPECT_EQ(task->state(), HTTPTask::State::Canceling);
    EXPECT_FALSE(o.done); // the cancellation arrives on the main loop, never inside cancel()
    wait(o);
    // Runs whatever is still queued, so a second report caused by the second cancel() would be
    // counted before the check.
    RunLoop::main().drainPosted();
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.error->code, URLErrorCode::Cancelled);
    EXPECT_EQ(task->state(), HTTPTask::State::Completed);
    EXPECT_TRUE(client->tasks().empty());
    // Lets the held reply go before the fixture stops the station.
    station.releaseStalls();
}

TEST_F(HTTPClientTest, AnUnusableURLStillGivesATaskThatFails) {
    // Even when no request can be sent, the caller gets a task with an identifier and hears of the
    // error through the usual failure handler, with that same task.
    Outcome o;
    auto task = client->GET("http://bad url/", Value(), nullptr, succeed(o), fail(o));
    ASSERT_TRUE(task);
    EXPECT_GT(task->taskIdentifier(), 0u);
    wait(o);
    EXPECT_EQ(o.error->code, URLErrorCode::BadURL);
    EXPECT_EQ(o.task, task);
}

TEST_F(HTTPClientTest, EachCallKeepsTheTLSPolicyItStartedWith) {
    auto identity = *station::TlsIdentity::generate();
    auto other = *station::TlsIdentity::generate();
    station::Station::Options options;
    options.tls = identity;
    // The fixture's station speaks plain HTTP, so a second one is started with the first identity
    // as its certificate.
    station::Station secure(options);
    secure.route("GET", "/secure", [](const HttpRequest&) { return HttpResponse::jsonText("{\"ok\":true}"); });
    ASSERT_TRUE(secure.start().ok());
    std::string secureURL = secure.httpsBaseURL() + "secure";

    // The policy asks for pinning but names no certificates, so they come from the
    // defaultPinnedCertificates callback.
    client->securityPolicy.pinningMode = TLSPolicy::PinningMode::Certificate;
    client->defaultPinnedCertificates = [&] { return std::vector<Data>{identity.certificateDER}; };
    Outcome pinnedByDefault;
    client->GET(secureURL, Value(), nullptr, succeed(pinnedByDefault), fail(pinnedByDefault));

    // The policy changes while the first call is still pending, as the loop has not been turned
    // since. The first must succeed with the old policy and the second fail with the new one,
    // which accepts only the other certificate.
    client->securityPolicy = TLSPolicy::anchoredTo({other.certificateDER});
    Outcome wrong;
    client->GET(secureURL, Value(), nullptr, succeed(wrong), fail(wrong));
    wait(pinnedByDefault);
    wait(wrong);
    EXPECT_FALSE(pinnedByDefault.error);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code, URLErrorCode::ServerCertificateUntrusted);
}

TEST_F(HTTPClientTest, AReplyWithoutEndFailsAtTheReplyBound) {
    testsupport::EndlessBodyPeer peer("application/json", LoadLimits::kReplyBody);
    Outcome o;
    client->GET(peer.url("/api/list"), Value(), track(o), succeed(o), fail(o));
    // This waits up to 60 seconds instead of using the helper, as the client has to take in data
    // up to the bound before it gives up.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return o.done; }, 60));
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code, URLErrorCode::DataLengthExceedsMaximum);
    EXPECT_EQ(o.calls, 1);
    ASSERT_FALSE(o.progress.empty());
    // Progress may not report more than the bound. The peer may have sent somewhat more, since
    // bytes can sit in socket buffers without being read, and kBufferSlack allows for that.
    EXPECT_LE(o.progress.back().completedUnitCount, LoadLimits::kReplyBody);
    EXPECT_LT(peer.sent(), LoadLimits::kReplyBody + testsupport::EndlessBodyPeer::kBufferSlack);
}

TEST_F(HTTPClientTest, DownloadsWriteTheFileWithProgressTheMIMETypeAndLength) {
    const std::string package = bigBody(300000);
    station.route("GET", "/h5/trade.zip",
                  [&](const HttpRequest&) { return HttpResponse::bytes(package, "application/zip"); });
    station.route("GET", "/h5/cut.zip",
                  [&](const HttpRequest&) { return HttpResponse::bytes(package, "application/zip"); });
    // Both paths serve the same package; the fault breaks this one off partway, after the response
    // has begun.
    station.setFault("/h5/cut.zip", Fault::dropMidBody());
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("download-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string destination = (folder / "trade.zip").string();

    struct Result {
        bool done = false;
        std::optional<HTTPURLResponse> response;
        std::string path;
        std::optional<Error> error;
        std::vector<Progress> progress;
    };
    auto download = [&](const std::string& path, const std::string& to) {
        // The callbacks share ownership of the result, so it stays valid for them even if the wait
        // below runs out and this function returns.
        auto result = std::make_shared<Result>();
        client->downloadTaskWithRequest(
            URLRequest(url(path)), [result](const Progress& p) { result->progress.push_back(p); }, to,
            [result](const std::optional<HTTPURLResponse>& r, const std::string& p, const std::optional<Error>& e) {
                result->response = r;
                result->path = p;
                result->error = e;
                result->done = true;
            });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return result->done; }, testsupport::kRealTimeWait));
        return result;
    };

    auto ok = download("h5/trade.zip", destination);
    ASSERT_FALSE(ok->error);
    EXPECT_EQ(ok->path, destination);
    EXPECT_EQ(ok->response->mimeType(), "application/zip");
    // The expected length is that of the package, 300000 bytes, and the last progress report has
    // to reach the same number.
    EXPECT_EQ(ok->response->expectedContentLength(), int64_t(package.size()));
    std::ifstream in(destination, std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == package);
    ASSERT_FALSE(ok->progress.empty());
    EXPECT_EQ(ok->progress.back().completedUnitCount, int64_t(package.size()));
    EXPECT_EQ(ok->progress.back().fractionCompleted(), 1.0);

    std::string cutDestination = (folder / "cut.zip").string();
    auto cut = download("h5/cut.zip", cutDestination);
    ASSERT_TRUE(cut->error);
    // A failed download reports an empty path and leaves neither the destination nor the partial
    // file with the .download suffix behind.
    EXPECT_EQ(cut->path, "");
    EXPECT_FALSE(std::filesystem::exists(cutDestination));
    EXPECT_FALSE(std::filesystem::exists(cutDestination + ".download"));
    std::filesystem::remove_all(folder);
}

} // namespace
