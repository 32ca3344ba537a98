#pragma once

// The sample market's values written into the quote service's protobuf messages: prices, volumes and
// percentages as packed quote words, the stock details, the three series and the ranked pages.

#include "station/quotes/SampleMarket.h"

#include <cstdint>
#include <vector>

namespace protobuf {
class stock_details_data;
class stock_kline_rep;
class stock_timeDivision_rep;
class stock_tradeDetail_rep;
class rank_option;
class multiStocks_rep;
class blockRank_rep;
class block_desc_data;
} // namespace protobuf

namespace station {

// The packed 32-bit quote word: unit in bits 0-1, decimals in bits 2-3, signed mantissa above.
int32_t quoteWord(double value, int unit, int digits);
// The unit a plain value is sent in: 2 above 10^8, 1 above 10^5, else 0.
int quoteUnitFor(double value);

// One row of a stock ranking.
struct QuoteRow {
    const Security* security;
    Quote quote;
};

// One row of a sector ranking: the sector and its strongest member.
struct SectorRow {
    const Sector* sector;
    Quote quote;
    const Security* leader;
    Quote leaderQuote;
};

// The code type a security's details carry: 1 Shanghai and Shenzhen stocks (2 B shares), 16 every index, 32 bonds
// and reverse repos, 4 the listed funds, 257 Hong Kong stocks, 517 and 529 their Shanghai and Shenzhen connect
// listings, a NEEQ stock's transfer group (513-516) and an index future's goods code. Rankings asked by product type
// match the security's own `productType`, not this.
int detailsCodeType(const Security& s);

// The Hong Kong stock whose trading the volatility control cooled off from 10:00 to 10:05 on every trading day (the
// first Hong Kong stock of the market); its details, and those of its connect listings, carry the cool-off from 10:00
// to the end of the day.
const Security* volatilityControlledStock(const SampleMarket& market);
inline constexpr int kVolatilityControlStart = 100000; // hhmmss
inline constexpr int kVolatilityControlEnd = 100500;
// From 16:00 on, Hong Kong and connect stocks carry the closing auction: its reference price (the close) and the band
// of 5% around it that orders may take.
inline constexpr int kClosingAuctionStart = 160000;

// The details of a security: every field the quote lists and the detail screens read, with `ext_d` (average price,
// shares, order imbalance, the newest trade's volume, the static P/E), `hcd` for Hong Kong and connect stocks while
// the volatility control or the closing auction applies, and `ad.zkts` (the days the money is lent) for reverse
// repos.
void fillDetails(const SampleMarket& market, const Security& s, const Quote& q, protobuf::stock_details_data* out);
// The bars from `first` on, oldest first, each with the moving averages of its close over 5, 10 and 30 bars and
// of its volume over 5 and 10 bars, reaching back into the bars before `first` (fewer at the start of the list).
// Minute bars carry their time as hhmmss.
void fillKLine(const Security& s, const std::vector<Bar>& bars, protobuf::stock_kline_rep* out, size_t first = 0);
// The points from `fromTime` on (hhmm; 0: all), that minute included, measured against the quote's previous
// close.
void fillTimeDivision(const Security& s, const Quote& q, const std::vector<MinutePoint>& points, int fromTime,
                      protobuf::stock_timeDivision_rep* out);
// The latest trades, with the day's outer and inner volume up to the quote.
void fillTradeDetail(const Security& s, const Quote& q, const std::vector<Tick>& ticks,
                     protobuf::stock_tradeDetail_rep* out);
// Sorts the rows by the option's sort field and direction, then writes the option's page and the total.
void fillPage(const SampleMarket& market, std::vector<QuoteRow> rows, const protobuf::rank_option& option,
              protobuf::multiStocks_rep* out);
// The same for sectors, sorted by the sector's change or (sort field 20) its leader's.
void fillSectorPage(std::vector<SectorRow> rows, const protobuf::rank_option& option, protobuf::blockRank_rep* out);
// A sector's index level and how many of its members rise, fall and stay flat.
void fillBlockDescription(const SampleMarket& market, const Quote& sectorQuote, protobuf::block_desc_data* out);

} // namespace station
