/*
 * Pins the fixed tables that turn service codes, market codes and names into display texts and
 * image names. The message tests install a language bundle first, because those texts are looked
 * up in its string table; the announcement and flag tests need no bundle. Inputs that match no row
 * are included, since the fallback differs from one lookup to the next.
 */
#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NSString+NUV_ServiceSwitch.h"
#include "foundation/TestLanguageBundle.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ServiceTextTest, EditionTextsPreferTheirOwnEntry) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    // The table holds "网络繁忙" under this key and "网络不给力" under the same key with the suffix _HOLV,
    // and the suffixed entry wins. "nuv_OK" has no suffixed entry and uses the plain one; a key
    // with neither comes back as it is.
    EXPECT_EQ(NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("nuv_NetWorkBusy"), "网络不给力");
    EXPECT_EQ(NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("nuv_OK"), "确定");
    EXPECT_EQ(NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("nuv_Missing"), "nuv_Missing");
}

TEST(ServiceTextTest, RequestFailureMessages) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    // The table texts carry no punctuation, so the endings belong to the code: three dots for the
    // four connection codes, one for -999, three exclamation marks for 400500. Codes without a
    // row, such as 500 and 0, read as a timeout.
    const std::pair<int64_t, const char*> cases[] = {
        {-1009, "网络不给力..."}, {-1004, "网络不给力..."}, {-1002, "网络不给力..."},
        {-1000, "网络不给力..."}, {-1001, "网络超时.."},    {500, "网络超时.."},
        {0, "网络超时.."},        {-999, "网络不给力."},    {400500, "网络不给力！！！"},
    };
    for (auto [code, text] : cases) EXPECT_EQ(NUV_ServiceSwitch::nuv_urlErrorMsgWithErrorCode(code), text) << code;
}

TEST(ServiceTextTest, AnnouncementTypes) {
    // The match is exact and case-sensitive: "A" is the urgent type, while "a" and the empty code
    // fall to the last type.
    const std::pair<const char*, const char*> cases[] = {{"A", "紧急公告"}, {"B", "上交所公告"}, {"C", "深交所公告"},
                                                         {"D", "其它公告"}, {"", "其它公告"},    {"a", "其它公告"}};
    for (auto [code, name] : cases) EXPECT_EQ(NUV_ServiceSwitch::nuv_systemPostTypeWithCode(code), name) << code;
}

TEST(ServiceTextTest, FlagImagesByCodeNameAndCurrency) {
    auto all = NUV_ServiceSwitch::nuv_getAllFlagImageName();
    EXPECT_EQ(all.size(), 41u);
    EXPECT_EQ(all.front(), "unknown_global.svg");
    // The spelling "blobal" is part of the image name and must match wherever that name is used.
    EXPECT_EQ(all[15], "COMEX_Gold_blobal.svg");
    EXPECT_EQ(all.back(), "Philippines_global.svg");
    // A set drops duplicates, so a size of 41 shows that the names are distinct.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 41u);

    // "999999" and the empty code give the China flag, but 800022 and 800023 give the unknown one.
    const std::pair<const char*, const char*> byCode[] = {
        {"800005", "China_global.svg"},    {"800003", "China_global.svg"},   {"800010", "Brazil_global.svg"},
        {"800001", "HongKong_global.svg"}, {"800023", "unknown_global.svg"}, {"800022", "unknown_global.svg"},
        {"800024", "DowJones_global.svg"}, {"800014", "India_global.svg"},   {"999999", "China_global.svg"},
        {"", "China_global.svg"},
    };
    for (auto [code, image] : byCode) EXPECT_EQ(NUV_ServiceSwitch::nuv_getFlagImageNameWithCode(code), image) << code;

    // A name matches when it contains a row's text, so the order of rows decides between two hits.
    // Here the empty name gives the unknown flag, unlike the lookup by code.
    const std::pair<const char*, const char*> byName[] = {
        {"800006", "China_global.svg"},
        {"台湾加权指数", "China_global.svg"},
        {"香港恒生", "HongKong_global.svg"},
        {"香港与新加坡", "HongKong_global.svg"}, // the earlier row wins
        {"新加坡海峡时报", "Singapore_global.svg"},
        {"S&P 500", "DowJones_global.svg"},
        {"NASDAQ综合", "DowJones_global.svg"},
        {"CBOE黄金指数", "COMEX_Gold_blobal.svg"},
        {"奧地利ATX", "Austria_global.svg"},
        {"菲律宾综合", "Philippines_global.svg"},
        {"火星指数", "unknown_global.svg"},
        {"", "unknown_global.svg"},
        {"800000", "unknown_global.svg"}, // only some codes are named here
    };
    for (auto [name, image] : byName) EXPECT_EQ(NUV_ServiceSwitch::nuv_getImageNameWithName(name), image) << name;

    // Pairs have the form "USD2JPY"; a pair without a row, such as "USD2CHF", gets the unknown
    // flag.
    const std::pair<const char*, const char*> byCurrency[] = {
        {"LZNS", "England_global.svg"},       {"CONZ", "DowJones_global.svg"},     {"USD2CHF", "unknown_global.svg"},
        {"USD2KRW", "America_Korea.svg"},     {"USD2HKD", "America_Hongkong.svg"}, {"USD2JPY", "America_Japan.svg"},
        {"GBP2USD", "Pound_America.svg"},     {"EUR2USD", "Europe_America.svg"},   {"USD2RMB", "America_China.svg"},
        {"AUD2USD", "Australia_America.svg"}, {"XYZ", "unknown_global.svg"},
    };
    for (auto [code, image] : byCurrency)
        EXPECT_EQ(NUV_ServiceSwitch::nuv_getCurrencyImageNameWithCode(code), image) << code;
}

} // namespace
