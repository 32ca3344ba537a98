/*
 * Pins down the section tables that the market pages are built from: which request, title, ranking
 * and codes each section carries, and in what order. expectTable compares a freshly built table
 * with a list of Expected rows, field by field. The remaining tests cover the plain switches, that
 * tables share no descriptors between calls, and that titles are looked up in the language set
 * when a table is built.
 */
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "quotes/pages/NUV_MarketViewObject.h"

#include "foundation/NUV_LocalizedText.h"
#include "shell/language/NUV_LanguageManager.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Sections = NUV_HangQingHomeFunConfect::Sections;

// The fields stand in the order of the columns in the cases below, which are filled by position,
// so a field added in the middle shifts the rows.
struct Expected {
    int64_t reqSlave;
    const char* titleKey; // "" for an untitled section
    int64_t productType;
    int64_t pxType;
    int64_t pxDirect;
    // An absent value and an empty text are different results here, and the optional keeps them
    // apart.
    std::optional<std::string> codes;
    std::optional<std::string> markets;
    int64_t bitMap;
};

void expectTable(const Sections& sections, const std::vector<Expected>& expected) {
    // The sizes must agree before the loop indexes both lists. A failure leaves only this helper,
    // so the calling test still goes on to its next table.
    ASSERT_EQ(sections.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& s = *sections[i];
        const Expected& e = expected[i];
        EXPECT_EQ(s.reqSlave, e.reqSlave);
        // Untitled sections hold the empty text, not an absent one.
        ASSERT_TRUE(s.headerName.has_value());
        // The first character decides: an empty key starts with the terminating zero and expects
        // an empty title, while any other key is looked up in the current language.
        EXPECT_EQ(*s.headerName, *e.titleKey ? NUV_LocalizedText(e.titleKey) : std::string());
        if (*e.titleKey) {
            // Without this a missing translation could pass, if the lookup handed back the key for
            // both the section and the expected value.
            EXPECT_NE(*s.headerName, e.titleKey) << "the key has a text";
        }
        EXPECT_EQ(s.productType, e.productType);
        EXPECT_EQ(s.pxType, e.pxType);
        EXPECT_EQ(s.pxDirect, e.pxDirect);
        EXPECT_EQ(s.codeString, e.codes);
        EXPECT_EQ(s.marketCodes, e.markets);
        EXPECT_EQ(s.bitMap, e.bitMap);
        EXPECT_TRUE(s.receiverArray.empty());
    }
}

using MarketSectionTables = testsupport::WidgetFixture;

// Written in the tables where a section holds an empty text; std::nullopt stands where it holds
// none, and the comparison fails if one replaces the other.
const std::string E;

} // namespace

TEST_F(MarketSectionTables, EachPageGetsItsSections) {
    struct Case {
        const char* page;
        // Holds the function rather than its result, so a table is built when its case is run.
        std::function<Sections()> table;
        std::vector<Expected> expected;
    };
    // Order counts, as sections are compared by index. The rise and fall lists differ only in
    // title and pxDirect, 1 against 0. Codes and markets have equally many entries: in the first
    // row 999999 stands beside 2, and 399001 and 399006 beside 1.
    const std::vector<Case> cases = {
        {"Shanghai/Shenzhen",
         NUV_HangQingHomeFunConfect::hqHSSupFunctionArray,
         {{22, "", 0, 0, 1, "999999,399001,399006", "2,1,1", 4096},
          {24, "HQ_HuShen_ListTitle_ReMenHangYe", 1, 8, 1, E, E, 0},
          {25, "HQ_HuShen_ListTitle_ZhangFuBang", 0, 8, 1, E, E, 0},
          {25, "HQ_HuShen_ListTitle_DieFuBang", 0, 8, 0, E, E, 0},
          {25, "HQ_HuShen_ListTitle_HuanShouLvBang", 0, 10, 1, E, E, 32768},
          {25, "HQ_HuShen_ListTitle_ZhangSuBang", 0, 14, 1, E, E, 16384},
          {25, "HQ_HuShen_ListTitle_ZhenFuBang", 0, 9, 1, E, E, 64},
          {25, "HQ_HuShen_ListTitle_LiangBiBang", 0, 13, 1, E, E, 8192}}},
        {"sectors",
         NUV_HangQingHomeFunConfect::hqBKSupFunctionArray,
         {{24, "HQ_BanKuai_ListTitle_HangYe", 1, 8, 1, std::nullopt, std::nullopt, 0},
          {24, "HQ_BanKuai_ListTitle_GaiNian", 2, 8, 1, std::nullopt, std::nullopt, 0},
          {24, "HQ_BanKuai_ListTitle_DiYu", 3, 8, 1, std::nullopt, std::nullopt, 0}}},
        {"Hong Kong",
         NUV_HangQingHomeFunConfect::hqGGSupFunctionArray,
         {{22, "", 0, 0, 1, "HSI,HZ5014,HZ5015", "5,5,5", 0},
          {25, "HQ_HuShen_ListTitle_ZhangFuBang", 257, 8, 1, E, E, 0},
          {25, "HQ_HuShen_ListTitle_DieFuBang", 257, 8, 0, E, E, 0}}},
        // Four entries in most columns but three titles: three sections, none for market 32.
        {"Stock Connect",
         NUV_HangQingHomeFunConfect::hqGGTSupFunctionArray,
         {{22, "", 0, 0, 1, std::nullopt, E, 0},
          {15, "", 0, 0, 1, std::nullopt, E, 0},
          {25, "HQ_GGT_ListTitle_HuGangTongZDF", 0, 8, 1, std::nullopt, "33", 0}}},
        {"NEEQ",
         NUV_HangQingHomeFunConfect::hqGZSupFunctionArray,
         {{2, "HQ_GZ_ListTitle_All", 512, 8, 1, std::nullopt, std::nullopt, 0},
          {2, "HQ_GZ_ListTitle_LWTS", 513, 8, 1, std::nullopt, std::nullopt, 0},
          {2, "HQ_GZ_ListTitle_XYTR", 514, 8, 1, std::nullopt, std::nullopt, 0},
          {2, "HQ_GZ_ListTitle_ZSTR", 515, 8, 1, std::nullopt, std::nullopt, 0},
          {2, "HQ_GZ_ListTitle_JJZR", 516, 8, 1, std::nullopt, std::nullopt, 0}}},
        {"indices",
         NUV_HangQingHomeFunConfect::hqDPZSSupFunctionArray,
         {{22, "HQ_DPZS_ListTitle_ZYZS", 0, 0, 1, "999999,399001,399300,000016,399006,399005", "2,1,1,2,1,1", 0},
          {22, "HQ_DPZS_ListTitle_QTZS", 0, 0, 1, "000004,000005,399241,000007,000008,000003", "2,2,1,2,2,2", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        expectTable(c.table(), c.expected);
    }
}

TEST_F(MarketSectionTables, CountsSwitchesAndFreshObjects) {
    EXPECT_EQ(NUV_HangQingHomeFunConfect::hqHSHeaderOpenNum(), 4);
    EXPECT_EQ(NUV_HangQingHomeFunConfect::hqGZHeaderOpenNum(), 2);
    EXPECT_EQ(NUV_HangQingHomeFunConfect::hqListTableSeparatorStyle(), 0);
    EXPECT_FALSE(NUV_HangQingHomeFunConfect::bSupportHQMainZDFBackColor());
    EXPECT_TRUE(NUV_HangQingHomeFunConfect::bSupportHQHomeStockMark());

    // Every call builds new descriptors, so one page's rows never show on another.
    auto first = NUV_HangQingHomeFunConfect::hqHSSupFunctionArray();
    // Changes one descriptor of the first table, which stays alive while the same index of a
    // second table is checked. A shared descriptor would show the added entry there.
    first[2]->receiverArray.emplace_back(std::shared_ptr<platform::Object>(platform::Object::create()));
    EXPECT_TRUE(NUV_HangQingHomeFunConfect::hqHSSupFunctionArray()[2]->receiverArray.empty());

    // Market 8 and product type 3 are different numbers on purpose of the check: swapped arguments
    // would fail.
    auto item = NUV_HangQingOtherItem::create(std::optional<std::string>("美股"), 8, 3,
                                              std::optional<std::string>("NUV_HangQingOther_US"));
    EXPECT_EQ(item->name, "美股");
    EXPECT_EQ(item->marketCode, 8);
    EXPECT_EQ(item->productType, 3);
    EXPECT_EQ(item->funKey, "NUV_HangQingOther_US");
}

TEST_F(MarketSectionTables, TitlesFollowTheLanguage) {
    // Built before the switch, so its titles must keep the simplified text afterwards.
    const auto simplified = NUV_HangQingHomeFunConfect::hqBKSupFunctionArray();
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    const auto traditional = NUV_HangQingHomeFunConfect::hqBKSupFunctionArray();
    ASSERT_EQ(simplified.size(), traditional.size());
    EXPECT_EQ(*simplified[0]->headerName, "行业板块");
    EXPECT_EQ(*traditional[0]->headerName, "行業板塊");
    // Only the titles may change with the language. What a section asks for has to stay the same.
    for (size_t i = 0; i < simplified.size(); ++i) {
        EXPECT_EQ(simplified[i]->productType, traditional[i]->productType);
        EXPECT_EQ(simplified[i]->reqSlave, traditional[i]->reqSlave);
    }
}
