#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_DeleteZiXuanRes.h"
#include "net/NUV_SelectAllZiXuanRes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

} // namespace

TEST(ZiXuanCloudReply, TakesTheCodeAndMessageAsTheyStand) {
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
        auto add = NUV_AddZiXuanRes::create();
        add->unpackBodyWithNSData(bytes(c.body), 0);
        EXPECT_EQ(add->errCode, c.code);
        EXPECT_EQ(add->errMsg, c.message);
        auto remove = NUV_DeleteZiXuanRes::create();
        remove->unpackBodyWithNSData(bytes(c.body), 0);
        EXPECT_EQ(remove->errCode, c.code);
        EXPECT_EQ(remove->errMsg, c.message);
    }
}

TEST(ZiXuanCloudReply, TheSelectAnswerCarriesTheCloudList) {
    struct Case {
        const char* body;
        std::optional<std::string> code, favors;
    };
    const Case cases[] = {
        {R"({"errCode":"0","errMsg":"成功","favors":"2:600000,1:000002"})", "0", "2:600000,1:000002"},
        {R"({"errCode":"0","favors":""})", "0", ""},
        // No list: the caller empties its own.
        {R"({"errCode":"0"})", "0", std::nullopt},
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
