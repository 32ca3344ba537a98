#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class NUV_MarketViewObject;

// The section tables of the market pages, the numbers of sections that start open and the display switches. Each
// table call builds new descriptors with titles in the current language.
class NUV_HangQingHomeFunConfect {
public:
    using Sections = std::vector<std::shared_ptr<NUV_MarketViewObject>>;

    // Shanghai and Shenzhen: the three main indices, hot industries and six stock rankings.
    static Sections hqHSSupFunctionArray();
    // Sectors: industry, concept and region.
    static Sections hqBKSupFunctionArray();
    // Hong Kong: the index tiles, gainers and losers.
    static Sections hqGGSupFunctionArray();
    // Stock Connect: the index tiles, the daily quota and the Shanghai connect's gainers.
    static Sections hqGGTSupFunctionArray();
    // NEEQ: its five layers.
    static Sections hqGZSupFunctionArray();
    // Indices: the main and the other indices.
    static Sections hqDPZSSupFunctionArray();

    static int64_t hqHSHeaderOpenNum() { return 4; }
    static int64_t hqGZHeaderOpenNum() { return 2; }
    static int64_t hqListTableSeparatorStyle() { return 0; }
    static bool bSupportHQMainZDFBackColor() { return false; }
    static bool bSupportHQHomeStockMark() { return true; }
};
