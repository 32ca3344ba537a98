// The new-share replies as they read the bodies the service sends, and bodies it should not send.
#include "new_shares/NUV_NewStockSGDetailRes.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/NUV_XGSXListRes.h"
#include "new_shares/NUV_XinGuZiXunRes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

platform::Data body(const std::string& text) { return platform::Data(text.begin(), text.end()); }

std::shared_ptr<NUV_XGSXListData> listRow(const std::string& element) {
    auto reply = NUV_XGSXListRes::create();
    reply->unpackBodyWithNSData(body(R"({"time":"1","news":[)" + element + "]}"), 0);
    return reply->newsArray && !reply->newsArray->empty() ? reply->newsArray->front() : nullptr;
}

std::shared_ptr<NUV_NewStockSGDetailRes> detailOf(const std::string& text) {
    auto reply = NUV_NewStockSGDetailRes::create();
    reply->unpackBodyWithNSData(body(text), 0);
    return reply;
}

} // namespace

TEST(NewShareRepliesTest, ListRowsTakeTheirUnitsAndPlaceholders) {
    struct Case {
        const char* element;
        std::optional<std::string> NUV_XGSXListData::*field;
        std::optional<std::string> expected;
    };
    using D = NUV_XGSXListData;
    const Case cases[] = {
        {R"({"fxzl":"1000"})", &D::fxzl, "1000股"},
        {R"({"sgsx":"5000"})", &D::sgsx, "5000股"},
        {R"({"fxzl":1000})", &D::fxzl, "1000股"}, // a number is kept as its text
        {R"({"sgsx":""})", &D::sgsx, "--"},
        {R"({"gpmc":""})", &D::gpmc, "--"},
        {R"({})", &D::gpmc, "--"},
        {R"({"gpmc":null})", &D::gpmc, "--"},
        {R"({"dgjg":"12.5"})", &D::dqjg, "12.5元"},
        {R"({"dqjg":"12.5"})", &D::dqjg, "--"}, // the list's price comes under "dgjg" only
        {R"({"syl":23.5})", &D::syl, "23.5"},
        {R"({})", &D::newsID, std::nullopt},
        {R"({"newsId":null})", &D::newsID, std::nullopt},
        {R"({"newsId":"XG7"})", &D::newsID, "XG7"},
        {R"({"jysdm":1})", &D::jysdm, "1"},
        {R"({"sgdw":""})", &D::sgdw, ""},
        {R"({"wszql":"0.0412"})", &D::wszql, "0.0412"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        auto row = listRow(c.element);
        ASSERT_TRUE(row);
        EXPECT_EQ((*row).*c.field, c.expected);
        EXPECT_FALSE(row->isExpand);
    }
}

TEST(NewShareRepliesTest, ListsWithoutRowsLeaveTheirArraysUnset) {
    for (const char* text :
         {R"({"time":"t","news":[]})", R"({"time":"t","news":{}})", R"({"time":"t"})", "not json", "[1,2]", ""}) {
        SCOPED_TRACE(text);
        auto reply = NUV_XGSXListRes::create();
        reply->unpackBodyWithNSData(body(text), 0);
        EXPECT_FALSE(reply->newsArray);
        auto ipo = NUV_XinGuZiXunRes::create();
        std::string stock = text;
        if (stock.find("news") != std::string::npos) stock.replace(stock.find("news"), 4, "stock");
        ipo->unpackBodyWithNSData(body(stock), 0);
        EXPECT_FALSE(ipo->stockArray);
    }
    auto numberTime = NUV_XGSXListRes::create();
    numberTime->unpackBodyWithNSData(body(R"({"time":20180620,"news":[{"xgzt":"1"},7,{"xgzt":"1"}]})"), 0);
    EXPECT_FALSE(numberTime->time);
    ASSERT_TRUE(numberTime->newsArray);
    EXPECT_EQ(numberTime->newsArray->size(), 2u); // what is no object is skipped
}

TEST(NewShareRepliesTest, TheDetailConvertsEachFieldAndFillsPlaceholdersFromAnyBody) {
    auto full = detailOf(R"({"sgxx":"500","syl":"23.5","fxzl":"1000","sgsx":"5000","fxjg":"9.8","dgsgsz":"5000",
        "id":"XG7","jysdm":"1","ssrq":"","wszql":0.0412,"zqqk":"a\r\nb","gpmc":null})");
    EXPECT_EQ(full->sgxx, "500股");
    EXPECT_EQ(full->syl, "23.5倍");
    EXPECT_EQ(full->fxzl, "1000");
    EXPECT_EQ(full->sgsx, "5000");
    EXPECT_EQ(full->fxjg, "9.8元");
    EXPECT_EQ(full->dgsgsz, "5000元");
    EXPECT_EQ(full->idField, "XG7");
    EXPECT_EQ(full->jysdm, "1");
    EXPECT_EQ(full->ssrq, "--");
    EXPECT_EQ(full->wszql, "0.0412");
    EXPECT_EQ(full->zqqk, "a\r\nb");
    EXPECT_EQ(full->gpmc, "--");

    for (const char* text : {"not json", "", "[]", R"({"syl":""})"}) {
        SCOPED_TRACE(text);
        auto none = detailOf(text);
        EXPECT_EQ(none->idField, "");
        EXPECT_EQ(none->jysdm, "");
        for (const std::string* field : {&none->syl, &none->sgxx, &none->dqjg, &none->fxjg, &none->sgdm, &none->ssrq,
                                         &none->wszql, &none->zqqk, &none->xgzt, &none->gsjj})
            EXPECT_EQ(*field, "--");
    }
}

TEST(NewShareRepliesTest, TheIpoRowsKeepTheirTwelveFieldsAsSent) {
    auto ipo = NUV_XinGuZiXunRes::create();
    ipo->unpackBodyWithNSData(body(R"({"code":0,"message":"ok","stock":[{"jysdm":"1","zqdm":"300001","zqmc":"A",
        "sgdm":"300001","fxrq":"20260302","zfxsl":"1","fxjg":"9.8","sgxe":"2","zqgbrq":"3","wsfxsl":"4",
        "fxsyl":"5","zjjdrq":"6"},{"zqmc":null}]})"),
                              0);
    EXPECT_EQ(ipo->code, "0");
    EXPECT_EQ(ipo->message, "ok");
    ASSERT_TRUE(ipo->stockArray);
    ASSERT_EQ(ipo->stockArray->size(), 2u);
    const auto& first = *ipo->stockArray->front();
    EXPECT_EQ(first.zqmc, "A");
    EXPECT_EQ(first.fxjg, "9.8");
    EXPECT_EQ(first.zjjdrq, "6");
    EXPECT_EQ(ipo->stockArray->back()->zqmc, "");
}
