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
    // Product type the rankings ask it by: goods code of futures, 4 world index, 530 reverse repo, 32 bond, 3 fund;
    // else 0. The details carry the code type instead (detailsCodeType).
    int wType = 0;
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
    double bid[5] = {}, ask[5] = {};
    double bidVol[5] = {}, askVol[5] = {};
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

// A deterministic market generated from a seed: the same seed gives the same universe and the same prices
// at the same local time on every run. Prices move by a random walk through the trading day (09:30-11:30,
// 13:00-15:00, local time); each trading day's path runs from the previous day's close.
class SampleMarket {
public:
    explicit SampleMarket(uint64_t seed);

    uint64_t seed() const { return seed_; }
    const std::vector<Security>& securities() const { return securities_; }
    const std::vector<Sector>& sectors() const { return sectors_; }
    const Security* find(int marketId, const std::string& code) const;
    const Sector* sector(const std::string& code) const;
    // Index constituents by the keys the clients use: "sh#000001", "sz#399001", "sz#399006".
    std::vector<size_t> constituents(const std::string& key) const;

    // The trading day a local date belongs to (weekends fall back to Friday), as yyyymmdd.
    static int tradingDay(int yyyymmdd);
    static int previousTradingDay(int yyyymmdd);
    // Minute index 0..240 of a local time hh*100+mm within the trading day (clamped).
    static int minuteIndex(int hhmm);
    static int minuteTime(int index); // back to hhmm

    // Local date and time now (from the platform clock).
    static void localNow(int& yyyymmdd, int& hhmmss);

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
    Quote sectorQuote(const Sector& sector, int yyyymmdd, int hhmmss) const;

private:
    struct DayPath;
    class Universe;
    std::shared_ptr<const DayPath> dayPath(const Security& s, int yyyymmdd) const;
    double trendClose(const Security& s, int yyyymmdd) const;
    double closeOfDay(const Security& s, int yyyymmdd) const;
    Bar dayBar(const Security& s, int yyyymmdd, int upToHhmm) const;
    std::vector<Bar> minuteBars(const Security& s, int step, int count, int day, int hhmm, int today) const;
    std::vector<Bar> dayBars(const Security& s, int count, int day, int hhmm) const;
    double limitPrice(const Security& s, double preClose, int direction) const;
    int gapStart(const Security& s, int yyyymmdd, int* length) const;
    bool withinLimit(const Security& s, double from, double to) const;
    void build();

    uint64_t seed_;
    std::vector<Security> securities_;
    std::vector<Sector> sectors_;
    std::map<std::pair<int, std::string>, size_t> byCode_;
};

} // namespace station
