#include "messages/NUV_PushReqManager.h"
#include "messages/NUV_PushResManager.h"

#include "GetAddress.pb.h"
#include "Hello.pb.h"
#include "PushMessage.pb.h"
#include "Register.pb.h"
#include "Tick.pb.h"

#include <gtest/gtest.h>

namespace {

platform::Data bytesOf(const google::protobuf::Message& message) {
    std::string text = message.SerializeAsString();
    return platform::Data(text.begin(), text.end());
}

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

} // namespace

TEST(PushEnvelope, OutgoingEnvelopesAreExactOnTheWire) {
    auto hello = NUV_PushReqManager::nuv_pushHelloReq("1.3.0", "1.0.0", std::nullopt);
    const std::string expected =
        std::string("\x0a\x0c") + "HelloRequest" + "\x12\x0e" + "\x0a\x05" + "1.3.0" + "\x12\x05" + "1.0.0";
    EXPECT_EQ(hexOf(hello.SerializeAsString()), hexOf(expected)) << "no key: field 3 stays off the wire";

    auto tick = NUV_PushReqManager::nuv_TickReq();
    EXPECT_EQ(tick.cmd(), "Ping");
    EXPECT_TRUE(tick.body().empty());

    // An absent text is off the wire; a given one, even empty, is the field's value.
    auto reg = NUV_PushReqManager::nuv_pushRegisterReq(1, std::nullopt, "key", "0a0b", "com.app");
    pbmessage::RegisterRequest inner;
    ASSERT_EQ(reg.cmd(), "RegisterRequest");
    ASSERT_TRUE(inner.ParseFromString(reg.body()));
    EXPECT_EQ(inner.devicetype(), pbmessage::IOS);
    EXPECT_TRUE(inner.deviceid().empty());
    EXPECT_EQ(inner.appkey(), "key");
    EXPECT_EQ(inner.iosdevicetoken(), "0a0b");
    EXPECT_EQ(inner.iosbundleid(), "com.app");

    auto aliases = NUV_PushReqManager::nuv_pushSetAliasReq("R1", {""});
    EXPECT_EQ(aliases.cmd(), "SetAliasesRequest");
    EXPECT_EQ(hexOf(aliases.body()), hexOf(std::string("\x0a\x02R1\x12\x00", 6))) << "one empty alias is sent";
}

TEST(PushEnvelope, IncomingEnvelopesOpenOnlyAsTheTypeTheyName) {
    pbmessage::OnPushMessage pushed;
    pushed.set_registrationid("R1");
    pushed.mutable_pushmessage()->set_messageid("M1");
    auto envelope =
        NUV_PushResManager::nuv_pushGetBaseMessage(bytesOf(NUV_PushReqManager::nuv_pushBaseMessage(pushed)));
    ASSERT_TRUE(envelope);
    auto inner = NUV_PushResManager::nuv_pushGetGPBMessage(*envelope);
    auto* message = dynamic_cast<pbmessage::OnPushMessage*>(inner.get());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->pushmessage().messageid(), "M1");

    // Every message type of the schema opens, also those the app never reads.
    for (const char* name : {"GetAddressResponse", "ReadMessageAckResponse", "KVPair", "Extras", "HistoryMessage",
                             "Pong", "CustomMessage", "NotificationAndroid"}) {
        pbmessage::BaseMessage named;
        named.set_cmd(name);
        auto opened = NUV_PushResManager::nuv_pushGetGPBMessage(named);
        ASSERT_TRUE(opened) << name;
        EXPECT_EQ(opened->GetDescriptor()->name(), name);
    }

    struct Case {
        const char* cmd;
        std::string body;
    };
    const Case refused[] = {
        {"Unknown", ""},                                   // names no type
        {"DeviceType", ""},                                // a type, but no message
        {"pbmessage.HelloResponse", ""},                   // names carry no package
        {"HelloResponse", std::string("\xff\xff\xff", 3)}, // not a message
        {"HelloResponse", std::string("\x0d\x01", 2)},     // a fixed32 cut short
    };
    for (const auto& c : refused) {
        pbmessage::BaseMessage bad;
        bad.set_cmd(c.cmd);
        bad.set_body(c.body);
        EXPECT_FALSE(NUV_PushResManager::nuv_pushGetGPBMessage(bad)) << c.cmd;
    }

    // An answer without its error code is a success.
    pbmessage::BaseMessage helloOk;
    helloOk.set_cmd("HelloResponse");
    auto hello =
        std::dynamic_pointer_cast<pbmessage::HelloResponse>(NUV_PushResManager::nuv_pushGetGPBMessage(helloOk));
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->errorcode(), 0u);

    EXPECT_FALSE(NUV_PushResManager::nuv_pushGetBaseMessage(platform::Data{0xff, 0xff, 0xff}));
}
