/*
 * Sends requests through the connection manager to two local stations of one site and checks which
 * station got them, over which scheme and with what outcome. The pair of main code 5 and a second
 * code decides the route: account calls use https and depend on the pinned certificates, others
 * use plain http, and the speed test names its own target station. Captured requests on both
 * stations show where a call went and whether it was tried again elsewhere.
 */
#include "NetRequestSupport.h"

#include "net/NUV_ConnectionManager.h"
#include "net/UQ_HttpsCAManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/network/URLError.h"
#include "support/ScopedClasses.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace nettest;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

class HttpsAndSpeedTestTest : public StationsTest {
protected:
    void SetUp() override {
        // Registers the same recording reply under each class name, so a test can read back the
        // headers and body that a reply was given.
        for (const char* name : {"NUV_InitLoginRes", "NUV_IdentifyingCodeRes", "NUV_UserLoginRes",
                                 "NUV_IdentifyingCodeFromPhoneRes", "NUV_TestSpeedRes", "NUV_SelectAllZiXuanRes"})
            replies.add(name, [] { return TestJsonRes::create(); });
        // Both stations serve module 204, so either could take a call; their different names show
        // which one answered.
        startStations({serving({204}, "一"), serving({204}, "二")});
        for (size_t i = 0; i < 2; ++i) {
            // The index is captured by value because the handler runs long after the loop variable
            // is gone.
            at(i).route("*", "/api/*", [i](const HttpRequest& r) {
                return HttpResponse::json(platform::Value::dictionary({{"station", int(i)}, {"secure", r.secure}}));
            });
            station::installSiteStatus(at(i), group->profile(i)); // over the catch-all
        }
    }
    // Returns as soon as the request is started. The receiver is still empty then, so callers must
    // run waitFor before reading its events.
    std::shared_ptr<Receiver> send(int16_t slaveFun, const std::string& path,
                                   std::optional<platform::Value> headers = std::nullopt) {
        auto req = TestReq::create(5, slaveFun, path);
        req->headers = std::move(headers);
        auto receiver = std::make_shared<Receiver>();
        NUV_ConnectionManager::connection()->startRequest(req, receiver);
        return receiver;
    }

    testsupport::ScopedClasses replies;
};

TEST_F(HttpsAndSpeedTestTest, TheFourAccountCallsGoOverHttpsToTheStationsHttpsPort) {
    const std::tuple<int16_t, std::string, std::string> cases[] = {
        {1, "system/init/1/app1", "GET"},
        {2, "system/vvcode/rl_ytx/v1.0/app1/", "POST"},
        {3, "auth/login/app1/", "POST"},
        {20, "auth/phone/code/app1/", "POST"},
    };
    for (auto& [slaveFun, path, method] : cases) {
        // Drops the previous case's request, so that the count of one below belongs to this call
        // alone.
        at(0).clearCaptured();
        auto receiver = send(slaveFun, path);
        ASSERT_TRUE(waitFor(*receiver)) << path;
        EXPECT_EQ(receiver->only().kind, "finish") << path;
        auto captured = at(0).capturedRequests();
        ASSERT_EQ(captured.size(), 1u) << path;
        EXPECT_TRUE(captured[0].secure) << path;
        EXPECT_EQ(captured[0].method, method) << path;
        EXPECT_EQ(captured[0].target, "/api/" + path);
    }
}

TEST_F(HttpsAndSpeedTestTest, AStationWithoutThePinnedCertificateIsRefused) {
    auto other = station::TlsIdentity::generate({"127.0.0.1"});
    ASSERT_TRUE(other.ok());
    UQ_HTTPSCerTrustManager::shareInstance()->setCers({other->certificateDER});
    auto receiver = send(3, "auth/login/app1/");
    ASSERT_TRUE(waitFor(*receiver));
    auto& event = receiver->only();
    EXPECT_EQ(event.kind, "fail"); // refused on both stations of the site
    ASSERT_TRUE(event.error.has_value());
    EXPECT_EQ(event.error->code, platform::URLErrorCode::ServerCertificateUntrusted);
    // The TLS handshake fails before any HTTP request is sent, so neither station captures one.
    EXPECT_EQ(at(0).capturedCount() + at(1).capturedCount(), 0u);

    // Plain http calls do not depend on the certificate.
    receiver = send(4, "system/favor/select/app1/");
    ASSERT_TRUE(waitFor(*receiver));
    EXPECT_EQ(receiver->only().kind, "finish");
}

TEST_F(HttpsAndSpeedTestTest, TheAppsCertificateResourceIsTheOnlyAnchor) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    std::string pem = testsupport::sourcePath("/station/tls/server.pem"),
                key = testsupport::sourcePath("/station/tls/server.key");
    // The check against the station's own identity needs both files, so the test is skipped where
    // either is absent.
    if (!platform::files::exists(testsupport::sourcePath("/resources/server.cer")) || !platform::files::exists(key))
        GTEST_SKIP() << "this checkout has no station TLS identity";
    auto trust = UQ_HTTPSCerTrustManager::shareInstance();
    // Emptied first, so the single anchor found afterwards must come from the app's resource.
    trust->setCers({});
    UQ_HttpsCAManager::shareInstance()->uq_HttpsSetCerName();
    ASSERT_EQ(trust->trustedCertificates.size(), 1u);
    auto own = station::TlsIdentity::load(pem, key);
    ASSERT_TRUE(own.ok());
    // Compares DER bytes: the bundled certificate must be the very one that the station's PEM file
    // holds.
    EXPECT_EQ(trust->trustedCertificates[0], own->certificateDER);

    // A name without a resource keeps the anchors.
    trust->setCerName("no-such-certificate");
    EXPECT_EQ(trust->trustedCertificates.size(), 1u);
    EXPECT_EQ(trust->handleCerTrust().pinnedCertificates, trust->trustedCertificates);
    EXPECT_TRUE(trust->handleCerTrust().validatesDomainName);

    // The stations of this test carry another identity: refused.
    auto receiver = send(1, "system/init/1/app1");
    ASSERT_TRUE(waitFor(*receiver));
    EXPECT_EQ(receiver->only().kind, "fail");
}

TEST_F(HttpsAndSpeedTestTest, TheSpeedTestURLRule) {
    struct Case {
        std::optional<std::string> station;
        std::string path;
        std::string url;
    };
    // The address is the station text, then api/, then the path, with %@ replaced by the station's
    // host without its port. Where no host comes out, as for text without a scheme or no station
    // at all, %@ goes together with one slash: system/sitestatus/%@/app1/ becomes
    // system/sitestatus/app1/.
    const Case cases[] = {
        {"http://10.0.0.1:8080/", "system/sitestatus/%@/app1/",
         "http://10.0.0.1:8080/api/system/sitestatus/10.0.0.1/app1/"},
        {"http://10.0.0.1:8080/", "system/sitestatus/x/app1/", "http://10.0.0.1:8080/api/system/sitestatus/x/app1/"},
        {"10.0.0.1:8080", "system/sitestatus/%@/app1/", "10.0.0.1:8080api/system/sitestatus/app1/"},
        {std::nullopt, "system/sitestatus/%@/app1/", "api/system/sitestatus/app1/"},
    };
    for (auto& c : cases) {
        auto record = ConnectData::create();
        record->mainFun = 5;
        record->slaveFun = 11;
        record->url = c.path;
        if (c.station) record->reqHeaderDic["textIpPath"] = *c.station;
        EXPECT_EQ(NUV_ConnectionManager::RZ_TestSpeed(*record), c.url);
    }
}

TEST_F(HttpsAndSpeedTestTest, TheSpeedTestGoesToTheStationUnderTestAndIsNeverRetried) {
    // The second station is tested because the ordinary calls above go to the first, so a call
    // that ignored the given target would show up there.
    std::string tested = at(1).baseURL();
    auto receiver = send(11, "system/sitestatus/%@/app1/", platform::Value::dictionary({{"textIpPath", tested}}));
    ASSERT_TRUE(waitFor(*receiver));
    auto& event = receiver->only();
    ASSERT_EQ(event.kind, "finish");
    EXPECT_EQ(event.data->url, tested); // the tested station, for matching with the table
    auto reply = event.data->dataAs<TestJsonRes>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->stationURL, tested);
    EXPECT_EQ(reply->headers["X-NUV-UA-ISP"], platform::Value("DX"));
    // The name in the body proves that the second station wrote this status.
    EXPECT_NE(reply->body.find("\"stationName\":\"二\""), std::string::npos) << reply->body;
    EXPECT_NE(reply->body.find("\"modulelist\":[\"204\"]"), std::string::npos) << reply->body;
    ASSERT_EQ(at(1).capturedCount(), 1u);
    auto r = at(1).capturedRequests()[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/api/system/sitestatus/127.0.0.1/app1/");
    // The entry only steers the call to its target and is not passed on as a request header.
    EXPECT_EQ(r.header("textIpPath"), std::nullopt);
    EXPECT_EQ(at(0).capturedCount(), 0u);

    // With the tested station failing, a retry would have to reach the first station, whose count
    // must stay at 0.
    at(1).setFault("/api/*", Fault::statusCode(502));
    receiver = send(11, "system/sitestatus/%@/app1/", platform::Value::dictionary({{"textIpPath", tested}}));
    ASSERT_TRUE(waitFor(*receiver));
    EXPECT_EQ(receiver->only().kind, "fail");
    // A bad HTTP status is reported as a failure without an error object, unlike the certificate
    // refusal, which carries one.
    EXPECT_FALSE(receiver->only().error.has_value());
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

} // namespace
