#include "station/sites/PushService.h"
#include "station/Station.h"
#include "station/quotes/SampleMarket.h"

#include "BaseMessage.pb.h"
#include "GetAddress.pb.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/network/URLConnection.h"
#include "platform/network/WebSocket.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

using namespace station;
using platform::Value;

namespace {

// The device's end of the phone system's notification service.
class Device : public platform::WebSocketDelegate {
public:
    bool open = false;
    std::vector<Value> payloads;
    void webSocketDidOpen(const std::shared_ptr<platform::WebSocket>&) override { open = true; }
    void webSocketDidReceiveMessage(const std::shared_ptr<platform::WebSocket>&, const Value& message) override {
        if (auto parsed = platform::json::parse(message.asString()); parsed.ok()) payloads.push_back(*parsed);
    }
};

class PushServiceTest : public testing::Test {
protected:
    void SetUp() override {
        service = installPushService(server, std::make_shared<SampleMarket>(1));
        ASSERT_TRUE(server.start().ok());
    }
    platform::URLConnection::SynchronousResult post(const std::string& path, const std::string& body) {
        platform::URLRequest r(server.baseURL() + path, 10);
        r.httpMethod = "POST";
        r.setHTTPBody(body);
        return platform::URLConnection::sendSynchronousRequest(r);
    }
    Station server;
    std::shared_ptr<PushService> service;
};

} // namespace

TEST_F(PushServiceTest, TheAddressRequestIsAnsweredWithThisStationsChannel) {
    pbmessage::GetAddressRequest asked;
    asked.set_devicetype(pbmessage::IOS);
    pbmessage::BaseMessage envelope;
    envelope.set_cmd("GetAddressRequest");
    envelope.set_body(asked.SerializeAsString());
    auto answer = post("push/login", envelope.SerializeAsString());
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(answer.response->statusCode(), 200);
    pbmessage::BaseMessage reply;
    pbmessage::GetAddressResponse address;
    ASSERT_TRUE(reply.ParseFromArray(answer.data.data(), int(answer.data.size())));
    EXPECT_EQ(reply.cmd(), "GetAddressResponse");
    ASSERT_TRUE(address.ParseFromString(reply.body()));
    EXPECT_EQ(address.address(), server.webSocketURL("/push/channel"));

    for (const std::string& bad : {std::string("\xff\xff", 2), envelope.SerializeAsString().substr(0, 5)}) {
        auto refused = post("push/login", bad);
        ASSERT_TRUE(refused.response);
        EXPECT_EQ(refused.response->statusCode(), 400);
    }
}

TEST_F(PushServiceTest, EachKindReachesTheDevicesAsTheNotificationItsScreenReads) {
    auto device = std::make_shared<Device>();
    auto socket = platform::WebSocket::create(server.webSocketURL("/system-push/0ab1"));
    socket->setDelegate(device);
    socket->open();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return device->open; }, testsupport::kRealTimeWait));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return service->systemPushDevices() == 1; },
                                                   testsupport::kRealTimeWait));

    struct Case {
        const char* kind;
        std::function<void(const Value&)> check;
    };
    const Case cases[] = {
        {"alert",
         [](const Value& p) {
             EXPECT_EQ(p["newsType"].asString(), "1");
             EXPECT_EQ(p["stockCode"].asString().size(), 6u);
             EXPECT_FALSE(p["marketId"].asString().empty());
             EXPECT_EQ(p["aps"]["alert"]["title"].asString(), "价格预警");
         }},
        {"stock",
         [](const Value& p) {
             EXPECT_EQ(p["extras"]["type"].asString(), "1");
             EXPECT_EQ(p["extras"]["stockcode"].asString().size(), 6u);
         }},
        {"announcement",
         [](const Value& p) {
             EXPECT_EQ(p["extras"]["type"].asString(), "2");
             EXPECT_GT(std::stoll(p["extras"]["time"].asString()), 0);
             EXPECT_FALSE(p["aps"]["alert"]["body"].asString().empty());
         }},
        {"web",
         [&](const Value& p) {
             EXPECT_EQ(p["extras"]["type"].asString(), "8");
             EXPECT_EQ(p["extras"]["url"].asString().rfind(server.baseURL() + "activity/", 0), 0u);
         }},
        {"login", [](const Value& p) { EXPECT_EQ(p["extras"]["type"].asString(), "3"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t before = device->payloads.size();
        auto answer = post("station/push", platform::json::write(Value::dictionary({{"kind", c.kind}})).value());
        ASSERT_TRUE(answer.response);
        EXPECT_EQ(answer.response->statusCode(), 200);
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return device->payloads.size() > before; },
                                                       testsupport::kRealTimeWait));
        const Value& payload = device->payloads.back();
        EXPECT_EQ(payload["aps"]["badge"].asInteger(), 1);
        c.check(payload);
    }
    auto refused = post("station/push", "{}");
    ASSERT_TRUE(refused.response);
    EXPECT_EQ(refused.response->statusCode(), 400) << "neither a kind nor a title";
}
