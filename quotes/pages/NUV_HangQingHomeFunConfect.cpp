/*
 * Turns tables written as columns into lists of section descriptors for the market pages. Each
 * public function fills a Columns value, and build reads the same index from the columns to make
 * one NUV_MarketViewObject per section. The shortest column present decides how many sections come
 * out, so a new section needs an entry in each column its table uses.
 */
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"

#include "foundation/NUV_LocalizedText.h"
#include "quotes/pages/NUV_MarketViewObject.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

// A table written as parallel columns; a column a table lacks leaves the field at its default. Titles are
// localisation keys, the empty text staying as it is.
struct Columns {
    // The four columns that are not optional always count, so leaving one of them empty yields no
    // sections at all. The tables use designated initialisers, which must follow the declaration
    // order, so moving a field here breaks them.
    std::vector<int64_t> slaves;
    std::vector<std::string> titles;
    // An absent column differs from an empty one: nullopt is ignored when counting, while an empty
    // vector would bring the count down to zero.
    std::optional<std::vector<int64_t>> productTypes = std::nullopt;
    std::vector<int64_t> sorts;
    std::vector<int64_t> directions;
    std::optional<std::vector<std::string>> codes = std::nullopt;
    std::optional<std::vector<std::string>> markets = std::nullopt;
    std::optional<std::vector<int64_t>> bitmaps = std::nullopt;
};

// A column can only lower the count: with 8 so far, a column of 3 gives 3 and an absent one leaves
// 8.
template <class T>
size_t lengthOf(const std::optional<std::vector<T>>& column, size_t shortest) {
    return column ? std::min(shortest, column->size()) : shortest;
}

NUV_HangQingHomeFunConfect::Sections build(const Columns& c) {
    // Taking the minimum keeps each index in the loop below within the bounds of the columns it
    // reads.
    size_t count = std::min({c.slaves.size(), c.titles.size(), c.sorts.size(), c.directions.size()});
    count = lengthOf(c.productTypes, count);
    count = lengthOf(c.codes, count);
    count = lengthOf(c.markets, count);
    count = lengthOf(c.bitmaps, count);

    NUV_HangQingHomeFunConfect::Sections sections;
    for (size_t i = 0; i < count; ++i) {
        auto section = NUV_MarketViewObject::create();
        section->reqSlave = c.slaves[i];
        // The title is resolved here, so a descriptor keeps its text after a language change until
        // the table is built again.
        section->headerName = c.titles[i].empty() ? std::string() : NUV_LocalizedText(c.titles[i]);
        if (c.productTypes) section->productType = (*c.productTypes)[i];
        section->pxType = c.sorts[i];
        section->pxDirect = c.directions[i];
        if (c.codes) section->codeString = (*c.codes)[i];
        if (c.markets) section->marketCodes = (*c.markets)[i];
        if (c.bitmaps) section->bitMap = (*c.bitmaps)[i];
        sections.push_back(section);
    }
    return sections;
}

constexpr int64_t kSelected = NUV_MarketViewObject::kSlaveSelectedStocks;
constexpr int64_t kBlock = NUV_MarketViewObject::kSlaveBlockRank;
constexpr int64_t kStock = NUV_MarketViewObject::kSlaveStockRank;

} // namespace

// Read the columns downwards: index 4 is a stock ranking with sort 10, direction 1 and bitmap
// 32768. Indexes 2 and 3 share sort 8 and differ only in title and direction, 1 and 0. The
// rankings with sort 10, 14, 9 and 13 each carry a bitmap of their own, and those with sort 8
// carry 0.
NUV_HangQingHomeFunConfect::Sections NUV_HangQingHomeFunConfect::hqHSSupFunctionArray() {
    return build({
        .slaves = {kSelected, kBlock, kStock, kStock, kStock, kStock, kStock, kStock},
        .titles = {"", "HQ_HuShen_ListTitle_ReMenHangYe", "HQ_HuShen_ListTitle_ZhangFuBang",
                   "HQ_HuShen_ListTitle_DieFuBang", "HQ_HuShen_ListTitle_HuanShouLvBang",
                   "HQ_HuShen_ListTitle_ZhangSuBang", "HQ_HuShen_ListTitle_ZhenFuBang",
                   "HQ_HuShen_ListTitle_LiangBiBang"},
        .productTypes = std::vector<int64_t>{0, 1, 0, 0, 0, 0, 0, 0},
        .sorts = {0, 8, 8, 8, 10, 14, 9, 13},
        .directions = {1, 1, 1, 0, 1, 1, 1, 1},
        .codes = std::vector<std::string>{"999999,399001,399006", "", "", "", "", "", "", ""},
        .markets = std::vector<std::string>{"2,1,1", "", "", "", "", "", "", ""},
        .bitmaps = std::vector<int64_t>{4096, 0, 0, 0, 32768, 16384, 64, 8192},
    });
}

// The three rows differ only in title and product type. With no codes, markets or bitmaps given,
// those fields keep the descriptor's defaults.
NUV_HangQingHomeFunConfect::Sections NUV_HangQingHomeFunConfect::hqBKSupFunctionArray() {
    return build({
        .slaves = {kBlock, kBlock, kBlock},
        .titles = {"HQ_BanKuai_ListTitle_HangYe", "HQ_BanKuai_ListTitle_GaiNian", "HQ_BanKuai_ListTitle_DiYu"},
        .productTypes = std::vector<int64_t>{1, 2, 3},
        .sorts = {8, 8, 8},
        .directions = {1, 1, 1},
    });
}

// Both rankings use product type 257 and sort 8, so the direction alone separates them. The first
// row lists three codes and three markets in the same order.
NUV_HangQingHomeFunConfect::Sections NUV_HangQingHomeFunConfect::hqGGSupFunctionArray() {
    return build({
        .slaves = {kSelected, kStock, kStock},
        .titles = {"", "HQ_HuShen_ListTitle_ZhangFuBang", "HQ_HuShen_ListTitle_DieFuBang"},
        .productTypes = std::vector<int64_t>{0, 257, 257},
        .sorts = {0, 8, 8},
        .directions = {1, 1, 0},
        .codes = std::vector<std::string>{"HSI,HZ5014,HZ5015", "", ""},
        .markets = std::vector<std::string>{"5,5,5", "", ""},
    });
}

// No codes column is given, so even the first section keeps the default codeString. The third
// section gets market 33; adding a fourth title would be enough to bring in the row with market
// 32.
NUV_HangQingHomeFunConfect::Sections NUV_HangQingHomeFunConfect::hqGGTSupFunctionArray() {
    // The fourth entry (the Shenzhen connect's ranking) has no title, so the table yields three sections.
    return build({
        .slaves = {kSelected, NUV_MarketViewObject::kSlaveQuota, kStock, kStock},
        .titles = {"", "", "HQ_GGT_ListTitle_HuGangTongZDF"},
        .productTypes = std::vector<int64_t>{0, 0, 0, 0},
        .sorts = {0, 0, 8, 8},
        .directions = {1, 1, 1, 1},
        .markets = std::vector<std::string>{"", "", "33", "32"},
    });
}

// The five rows are alike except for the title and the product type, which runs from 512 to 516 in
// the order of the titles.
NUV_HangQingHomeFunConfect::Sections NUV_HangQingHomeFunConfect::hqGZSupFunctionArray() {
    constexpr int64_t neeq = NUV_MarketViewObject::kSlaveNEEQ;
    return build({
        .slaves = {neeq, neeq, neeq, neeq, neeq},
        .titles = {"HQ_GZ_ListTitle_All", "HQ_GZ_ListTitle_LWTS", "HQ_GZ_ListTitle_XYTR", "HQ_GZ_ListTitle_ZSTR",
                   "HQ_GZ_ListTitle_JJZR"},
        .productTypes = std::vector<int64_t>{512, 513, 514, 515, 516},
        .sorts = {8, 8, 8, 8, 8},
        .directions = {1, 1, 1, 1, 1},
    });
}

// Each row holds six codes and six markets in matching order: the codes beginning with 399 stand
// at the places of market 1, the others at those of market 2. An edit to one list needs the same
// edit in the other. Without a productTypes column that field keeps its default.
NUV_HangQingHomeFunConfect::Sections NUV_HangQingHomeFunConfect::hqDPZSSupFunctionArray() {
    return build({
        .slaves = {kSelected, kSelected},
        .titles = {"HQ_DPZS_ListTitle_ZYZS", "HQ_DPZS_ListTitle_QTZS"},
        .sorts = {0, 0},
        .directions = {1, 1},
        .codes = std::vector<std::string>{"999999,399001,399300,000016,399006,399005",
                                          "000004,000005,399241,000007,000008,000003"},
        .markets = std::vector<std::string>{"2,1,1,2,1,1", "2,2,1,2,2,2"},
    });
}
