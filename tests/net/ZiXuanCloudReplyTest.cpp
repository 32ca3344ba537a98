/*
 * Feeds fixed bodies to the reply classes of the cloud watch list and checks what they take from
 * them, with no station involved. The helpers read and accepts unpack one body into a fresh reply
 * and return its code and message or its verdict, so one table of cases can run over several
 * classes. The last two tests unpack directly, because favors and portfolio are checked on one
 * class apiece. Malformed bodies are expected to leave fields unset.
 */
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_AllZiXuanToCloudRes.h"
#include "net/NUV_DeleteZiXuanRes.h"
#include "net/NUV_DownloadFromCloudRes.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/NUV_UpdateAllZiXuanRes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

// Copies the characters without a terminating zero, so an empty text gives an empty body.
platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

using CodeAndMessage = std::pair<std::optional<std::string>, std::optional<std::string>>;

// The code and message a reply class takes from a body.
template <class Reply>
CodeAndMessage read(const std::string& body) {
    // A new reply for each body, so nothing left from an earlier case can satisfy the check.
    auto reply = Reply::create();
    reply->unpackBodyWithNSData(bytes(body), 0);
    return {reply->errCode, reply->errMsg};
}

template <class Reply>
bool accepts(const std::string& body) {
    auto reply = Reply::create();
    reply->unpackBodyWithNSData(bytes(body), 0);
    return reply->accepted();
}

} // namespace

TEST(ZiXuanCloudReply, TakesTheCodeAndMessageAsTheyStand) {
    // The optionals keep a missing field apart from an empty text. JSON null, an array as message,
    // a body that is not an object and a body that is not JSON all count as missing.
    struct Case {
        const char* body;
        std::optional<std::string> code, message;
    };
    const Case cases[] = {
        {R"({"errCode":"0","errMsg":"成功"})", "0", "成功"},
        {R"({"errCode":"1","errMsg":"请先登录","favors":"2:600000"})", "1", "请先登录"},
        // A number is read as its text.
        {R"({"errCode":0})", "0", std::nullopt},
        {R"({"errMsg":"无码"})", std::nullopt, "无码"},
        {R"({"errCode":null,"errMsg":["x"]})", std::nullopt, std::nullopt},
        {R"(["errCode","0"])", std::nullopt, std::nullopt},
        {"not json", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const CodeAndMessage expected{c.code, c.message};
        EXPECT_EQ(read<NUV_AddZiXuanRes>(c.body), expected);
        EXPECT_EQ(read<NUV_DeleteZiXuanRes>(c.body), expected);
        EXPECT_EQ(read<NUV_UpdateAllZiXuanRes>(c.body), expected);
        EXPECT_EQ(read<NUV_AllZiXuanToCloudRes>(c.body), expected);
        EXPECT_EQ(read<NUV_DownloadFromCloudRes>(c.body), expected);
    }
}

// One rule for every cloud watch-list answer: errCode "0", as text or number, and nothing else is a yes.
TEST(ZiXuanCloudReply, OnlyACodeOfZeroIsAccepted) {
    struct Case {
        const char* body;
        bool accepted;
    };
    // The code's text must be exactly "0". The number -0 passes, while 0.0, "00", a padded zero
    // and a full-width zero do not. The key is case-sensitive and is not searched for in nested
    // objects. The message and the list have no say in the verdict.
    const Case cases[] = {
        {R"({"errCode":"0"})", true},
        {R"({"errCode":0,"errMsg":"成功"})", true},
        {R"({"errCode":"0","errMsg":"失败","favors":"x"})", true},
        {R"({"errCode":-0})", true},
        {R"({"errCode":"00"})", false},
        {R"({"errCode":" 0"})", false},
        {R"({"errCode":"0 "})", false},
        {R"({"errCode":"０"})", false},
        {R"({"errCode":0.0})", false},
        {R"({"errCode":false})", false},
        {R"({"errCode":null})", false},
        {R"({"errCode":["0"]})", false},
        {R"({"errCode":{"code":"0"}})", false},
        {R"({"errCode":"1","errMsg":"请先登录"})", false},
        {R"({"errCode":-1})", false},
        {R"({"ErrCode":"0"})", false},
        {R"({"data":{"errCode":"0"}})", false},
        {R"({"errMsg":"成功"})", false},
        {R"(["errCode","0"])", false},
        {"0", false},
        {"<html>502 Bad Gateway</html>", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Names the body in a failure message, since the checks below are the same for every case.
        SCOPED_TRACE(c.body);
        EXPECT_EQ(accepts<NUV_SelectAllZiXuanRes>(c.body), c.accepted);
        EXPECT_EQ(accepts<NUV_UpdateAllZiXuanRes>(c.body), c.accepted);
        EXPECT_EQ(accepts<NUV_AddZiXuanRes>(c.body), c.accepted);
        EXPECT_EQ(accepts<NUV_DeleteZiXuanRes>(c.body), c.accepted);
        EXPECT_EQ(accepts<NUV_AllZiXuanToCloudRes>(c.body), c.accepted);
        EXPECT_EQ(accepts<NUV_DownloadFromCloudRes>(c.body), c.accepted);
    }
}

TEST(ZiXuanCloudReply, TheSelectAnswerCarriesTheCloudList) {
    struct Case {
        const char* body;
        std::optional<std::string> code, favors;
    };
    // An empty favors text is a list with no stocks and must stay distinct from no list at all, or
    // a missing field could pass for an emptied watch list.
    const Case cases[] = {
        {R"({"errCode":"0","errMsg":"成功","favors":"2:600000,1:000002"})", "0", "2:600000,1:000002"},
        {R"({"errCode":"0","favors":""})", "0", ""},
        // No list, or something other than a text: no list.
        {R"({"errCode":"0"})", "0", std::nullopt},
        {R"({"errCode":"0","favors":12})", "0", std::nullopt},
        {R"({"errCode":"0","favors":["2:600000"]})", "0", std::nullopt},
        {R"({"errCode":"1","errMsg":"请先登录"})", "1", std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto select = NUV_SelectAllZiXuanRes::create();
        select->unpackBodyWithNSData(bytes(c.body), 0);
        EXPECT_EQ(select->errCode, c.code);
        EXPECT_EQ(select->favors, c.favors);
    }
}

TEST(ZiXuanCloudReply, TheDownloadAnswerCarriesAPortfolioDictionary) {
    // The same reply object is used for all the bodies of this test, on purpose for the loop
    // below.
    auto download = NUV_DownloadFromCloudRes::create();
    download->unpackBodyWithNSData(bytes(R"({"errCode":"0","portfolio":{"version":"","groupList":[]}})"), 0);
    EXPECT_EQ(download->portfolio,
              platform::Value::dictionary({{"version", ""}, {"groupList", platform::Value::array()}}));
    for (const char* body : {R"({"errCode":"0","portfolio":"x"})", R"({"errCode":"3"})"}) {
        // The object still holds the portfolio of the first body, so unpacking a text or a body
        // without the key must clear it, not leave the old one in place.
        download->unpackBodyWithNSData(bytes(body), 0);
        EXPECT_FALSE(download->portfolio) << body;
    }
}
