#include "NetRequestSupport.h"

#include "net/NUV_ConnectionManager.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "startup/NUV_SettingManager.h"

#include <gtest/gtest.h>

using namespace nettest;
using station::HttpRequest;
using station::HttpResponse;

namespace {

class QuoteRequestsTest : public StationsTest {
protected:
    void SetUp() override { startStations({serving({202}, "行情"), serving({204}, "用户")}); }
};

TEST_F(QuoteRequestsTest, TheCodeListRequestCarriesTheStoredVersionAndStartsAtOnce) {
    at(0).route("POST", "/api/quote/pb_codeList", [](const HttpRequest& r) {
        protobuf::codeList_req asked;
        protobuf::codeList_rep reply;
        if (asked.ParseFromString(r.body)) {
            reply.set_version(asked.version() + 1);
            reply.set_uuid_version(asked.has_uuid_version() ? asked.uuid_version() : "none");
        }
        return HttpResponse::bytes(reply.SerializeAsString(), "application/octet-stream");
    });
    auto settings = NUV_SettingManager::shareInstance();
    struct Case {
        int64_t version;
        std::string uuid;
        std::string answeredUuid;
    };
    for (const Case& c : {Case{41, "kw-7f3a", "kw-7f3a"}, Case{0, "", "none"}}) {
        settings->nKeyBoardVersion = c.version;
        settings->sKeyBoarduuidVersion = c.uuid;
        auto receiver = std::make_shared<Receiver>();
        auto req = NUV_ProtobufReqManager::nuv_sendCodeListReq(receiver);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->slaveFun, 23);
        ASSERT_TRUE(waitFor(*receiver));
        auto& event = receiver->only();
        ASSERT_EQ(event.kind, "finish");
        auto reply = event.data->messageAs<protobuf::codeList_rep>();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->version(), c.version + 1);
        EXPECT_EQ(reply->uuid_version(), c.answeredUuid);
        EXPECT_EQ(event.data->url, "quote/pb_codeList");
    }
}

} // namespace
