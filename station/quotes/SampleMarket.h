#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace station {

// One security of the sample market.
struct Security {
    int marketId = 0; // 1 Shenzhen, 2 Shanghai, 4 NEEQ, 5 Hong Kong, 8 world, 21 index futures, 32/33 connect
    std::string code;
    std::string name;
    std::string pinyin; // initials of the name
    int codeType = 1;   // 1 stock, 16 index, 2 B share, 3 fund, 32 bond
    // The product type the rankings ask it by: the goods code of futures, 4 world index, 530 reverse repo, 32 bond,
    // 3 fund; else 0. The details carry the code type instead (detailsCodeType).
    int productType = 0;
    std::string mark; // "HGT", "SGT" or ""
    int digits = 2;   // price decimals
    double basePrice = 10;
    double floatShares = 1e8; // circulating shares
    double totalShares = 2e8;
    double volatility = 0.02; // daily
    double limit = 0.10;      // daily price limit (0: none)
    std::string industry;     // industry sector code
    bool suspended = false;
    size_t index = 0; // key of its price path: its position, or the listing it mirrors
};

// A market's trading day in local time: an opening call auction, a morning and an afternoon session, and a
// closing call auction. A day's path has a point at the open (the opening auction's print) and one at the end of every
// trading minute; the minutes of a closing auction inside the afternoon session hold no trades, their end the
// closing auction's print.
struct TradingSessions {
    int morningOpen = 930, morningClose = 1130, afternoonOpen = 1300, afternoonClose = 1500; // hhmm
    int openingAuction = 915, openingPrint = 925; // the opening call auction's start and its one print
    int closingAuction = 1457, closingPrint = 1500, closingEnd = 1500; // the closing call auction and its print

    // Hong Kong and the connect markets trade 09:30-12:00 and 13:00-16:00, with a pre-opening session from 09:00 and
    // a closing auction session to 16:10; every other market of the sample as Shanghai and Shenzhen, 09:30-11:30
    // and 13:00-15:00 with call auctions 09:15-09:25 and 14:57-15:00.
    static const TradingSessions& of(int marketId);
    int minutes() const;       // the trading minutes of a day: the index of its last point
    int index(int hhmm) const; // the point of a local time, clamped to the day
    int time(int index) const; // back to hhmm
    // The last point of continuous trading, and whether a point lies in the closing auction before its print.
    int lastContinuous() const;
    bool inClosingAuction(int index) const;
    // The newest point a local time shows: -1 before the opening print, the last continuous trade until the
    // closing print.
    int pointAt(int hhmmss) const;
    // 1 before the auction, 2 in a call auction, 3 trading, 4 the noon break, 5 closed.
    int status(int hhmmss) const;
};

struct Sector {
    std::string code; // "BK0001"
    std::string name;
    int kind = 1; // 1 industry, 2 concept, 3 region
    std::vector<size_t> members;
};

// A quote snapshot at one minute of one trading day.
struct Quote {
    double preClose = 0, open = 0, high = 0, low = 0, last = 0;
    double volume = 0; // shares
    double amount = 0; // money
    double change = 0, changePercent = 0, amplitude = 0;
    double turnover = 0; // percent
    double volumeRatio = 1;
    double fiveMinChange = 0; // percent
    double avgPrice = 0;
    // The five best levels of each side; a level beyond the day's price limit is empty (price and volume 0).
    double bid[5] = {}, ask[5] = {};
    double bidVol[5] = {}, askVol[5] = {};
    double outerVolume = 0;                        // of the volume, what buyers took from the asks
    double innerVolume = 0;                        // and what sellers gave to the bids; together the volume
    int status = 3;                                // 1 pre-open, 3 trading, 4 noon break, 5 closed
    int date = 0;                                  // yyyymmdd
    int time = 0;                                  // hhmmss
    int upCount = 0, downCount = 0, flatCount = 0; // indices and sectors
    bool suspended = false;                        // not trading today (the security or the day)
};

struct MinutePoint {
    int time = 0; // hhmm
    double price = 0, volume = 0, amount = 0, avgPrice = 0;
};

struct Bar {
    int date = 0; // yyyymmdd
    int time = 0; // hhmm of the bar's last minute for minute bars, 0 for days and longer
    double open = 0, high = 0, low = 0, close = 0, preClose = 0, volume = 0, amount = 0;
};

struct Tick {
    int time = 0; // hhmmss
    double price = 0, volume = 0, amount = 0;
    bool buy = true;
};

// A deterministic market generated from a seed: the same seed gives the same universe and the same prices at the
// same local time on every run. Each security's closes follow a seeded random walk from day to day (moving with its
// market, within its daily limit, from year to year around its base price); each trading day's path runs from the
// previous day's close through the market's sessions. Prices keep to the market's tick grid; an index trades what
// its constituents trade.
class SampleMarket {
public:
    explicit SampleMarket(uint64_t seed);

    uint64_t seed() const { return seed_; }
    // Every security the market ever listed, a delisted one included (find() no longer knows it).
    const std::vector<Security>& securities() const { return securities_; }
    // The code list of a generation: the app ships generation 1; the market trades generation 2, which lists two
    // securities more (an A share and a fund) and has delisted one stock of generation 1.
    static constexpr int kShippedGeneration = 1;
    static constexpr int kCurrentGeneration = 2;
    std::vector<const Security*> codeList(int generation) const;
    // The list identity of a generation, as the code-list calls name it: "station-<seed>-g<generation>".
    std::string codeListIdentity(int generation) const;
    const Security& delisted() const { return securities_[delisted_]; }
    // The securities generation 2 lists, in listing order.
    std::vector<const Security*> newListings() const;
    const std::vector<Sector>& sectors() const { return sectors_; }
    const Security* find(int marketId, const std::string& code) const;
    // Whether the market trades the security today: every one but the delisted stock.
    bool listed(const Security& s) const { return find(s.marketId, s.code) == &s; }
    const Sector* sector(const std::string& code) const;
    // An index's constituents (positions in securities()); none for any other security.
    const std::vector<size_t>& members(const Security& index) const;
    // Index constituents by the keys the clients use: "sh#000001", "sz#399001", "sz#399006".
    std::vector<size_t> constituents(const std::string& key) const;

    // The trading calendar of a market (its exchange's holidays and weekends closed): whether a date trades, the
    // trading day a local date belongs to (a day without trading falls back to the trading day before), and the
    // trading days either side of a date, as yyyymmdd.
    static bool isTradingDay(int marketId, int yyyymmdd);
    static int tradingDay(int marketId, int yyyymmdd);
    static int previousTradingDay(int marketId, int yyyymmdd);
    static int nextTradingDay(int marketId, int yyyymmdd);
    // The latest moment of continuous trading at or before a local time (a time outside the sessions or on a day
    // without trading moves back to the end of the session before it), and that moment a number of trading minutes
    // earlier.
    static void tradingMoment(int marketId, int& yyyymmdd, int& hhmmss);
    static void tradingMinutesBefore(int marketId, int minutes, int& yyyymmdd, int& hhmmss);

    // Local date and time now (from the platform clock).
    static void localNow(int& yyyymmdd, int& hhmmss);

    // The price step of a security at a price: 0.01 for Shanghai and Shenzhen stocks and every index, 0.001 for
    // funds, bonds and Shanghai's B shares, 0.005 for reverse repos, 0.2 for index futures, and the Hong Kong spread
    // table (0.001 below 0.25 up to 5 from 5,000) for Hong Kong stocks and their connect listings.
    static double tickSize(const Security& s, double price);
    // The price on the security's tick grid nearest to a value, and the nearest one that does not lie beyond the
    // value seen from `toward` (a band's edge kept inside the band).
    static double onTick(const Security& s, double price);
    static double onTickToward(const Security& s, double price, double toward);
    // The day's limit price above (direction 1) or below (-1) the previous close, on the tick grid; 0 below and
    // no limit above for a security without one.
    static double limitPrice(const Security& s, double preClose, int direction);

    Quote quote(const Security& s, int yyyymmdd, int hhmmss) const;
    Quote quoteNow(const Security& s) const;
    std::vector<MinutePoint> minutes(const Security& s, int yyyymmdd, int hhmm) const;
    // Bars of period code (high byte unit: 1 five minutes, 2 day, 3 week, 4 month; low byte count) ending
    // at the given day/time, oldest first, at most count. Every bar's previous close is the close of the bar
    // before it; the history begins on kHistoryStart (day bars and longer) or kMinuteHistoryDays trading days
    // before the given day (minute bars).
    std::vector<Bar> bars(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm) const;
    // The newest `count` bars strictly older than the bar of (beforeDate, beforeHhmm), as seen at (yyyymmdd,
    // hhmm); none once the history has begun before them.
    std::vector<Bar> barsBefore(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm, int beforeDate,
                                int beforeHhmm) const;
    // The oldest `count` bars from the bar of (fromDate, fromHhmm) on, that bar included.
    std::vector<Bar> barsFrom(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm, int fromDate,
                              int fromHhmm) const;

    static constexpr int kHistoryStart = 20120104;
    static constexpr int kMinuteHistoryDays = 60;

    // What a day holds for a security: the seeded edge cases of the mainland stocks' history.
    enum class DayKind { Normal, Suspended, Gap, LimitUp, LimitDown };
    DayKind dayKind(const Security& s, int yyyymmdd) const;
    // Price adjustment: Shanghai and Shenzhen stocks pay a cash dividend once a year, on a seeded ex-dividend
    // day; forward adjustment (1) lowers the prices before it, backward adjustment (2) raises those from it on.
    static bool adjustable(const Security& s);
    int exDividendDay(const Security& s, int year) const;
    double dividendRate(const Security& s, int year) const;
    void adjust(const Security& s, std::vector<Bar>& bars, int fqType, int yyyymmdd) const;
    std::vector<Tick> ticks(const Security& s, int yyyymmdd, int hhmmss, int count) const;
    // A stock's earnings per share over the last four quarters: its base price over an ordinary price-earnings
    // ratio (8 to 60, most below 30); none for any other security. The quotes' P/E and the company data share it.
    double earningsPerShare(const Security& s) const;
    Quote sectorQuote(const Sector& sector, int yyyymmdd, int hhmmss) const;

private:
    struct DayPath;
    struct YearHistory;
    class Universe;
    std::shared_ptr<const YearHistory> yearHistory(const Security& s, int year) const;
    double yearAnchor(const Security& s, int year) const;
    double yearStartPrice(const Security& s, int year) const;
    std::shared_ptr<const DayPath> dayPath(const Security& s, int yyyymmdd) const;
    std::shared_ptr<const DayPath> indexPrices(const Security& s, int yyyymmdd) const;
    void walkPrices(const Security& s, int yyyymmdd, DayPath& p) const;
    void tradeFlows(const Security& s, int yyyymmdd, DayPath& p) const;
    void memberFlows(const Security& s, int yyyymmdd, DayPath& p) const;
    static void holdThroughClosingAuction(const Security& s, DayPath& p);
    // A trading day as its history keeps it: where it closed, what it held and what it traded.
    struct DayRecord {
        double preClose = 0, close = 0;
        DayKind kind = DayKind::Normal;
        double volume = 0, amount = 0;
    };
    DayRecord record(const Security& s, int64_t day) const;
    double openOfDay(const Security& s, int64_t day, double preClose, DayKind kind) const;
    double usualDayVolume(const Security& s) const;
    Bar dayBar(const Security& s, int yyyymmdd, int upToHhmm, bool newest) const;
    std::vector<Bar> minuteBars(const Security& s, int step, int count, int day, int hhmm, int today) const;
    std::vector<Bar> dayBars(const Security& s, int count, int day, int hhmm) const;
    void build();

    uint64_t seed_;
    size_t delisted_ = 0;
    size_t firstNewListing_ = 0;
    size_t endNewListings_ = 0; // securities from here on are listed in every generation
    std::vector<Security> securities_;
    std::vector<Sector> sectors_;
    std::map<std::pair<int, std::string>, size_t> byCode_;
    std::map<size_t, std::vector<size_t>> members_;
};

} // namespace station
