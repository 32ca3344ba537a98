#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace protobuf {
class stock_united_rep;
class stock_kline_rep;
class stock_kline_data;
} // namespace protobuf

// The chart replies of the detail screens: the merges that join a refresh's reply to the reply a screen holds,
// the cache dictionaries and their writers and reader on the chart tables. Class functions only, no state.
// Main thread only.
class UQ_FSKLineCache {
public:
    using Reply = protobuf::stock_united_rep;

    // The new reply carrying the held points followed by its own, where it continues the held day; the held
    // reply itself is left as it was. A new reply starting before the held last point (a new day or a whole
    // day) comes back as it is.
    static std::shared_ptr<Reply> mergeFenShiZHResWithLatterRes(const std::shared_ptr<Reply>& latter,
                                                                const std::shared_ptr<Reply>& current);
    // The same for the bars of day periods (on their dates; a week's or a month's bar, dated by its latest day,
    // on its week or month) and minute periods (on date and time); replies of any other period, or of two
    // different periods, are not merged.
    static std::shared_ptr<Reply> mergeKLineResWithLatterRes(const std::shared_ptr<Reply>& latter,
                                                             const std::shared_ptr<Reply>& current);

    // The [M]MDD date and the HHMM time of a request time `nRqSj` ([M]MDDHHMM); `whole` for any other length.
    static std::pair<int64_t, int64_t> splitRequestTime(int32_t nRqSj, std::pair<int64_t, int64_t> whole);
    // The order of two bars of period `type`: day bars by date, a week's or a month's bar (dated by its latest
    // day) by its week or month, every other period by date and time. Negative, 0 or positive.
    static int compareBars(const protobuf::stock_kline_data& a, const protobuf::stock_kline_data& b, int64_t type);

    // The cache dictionaries: {"nFSDate", "nFSDataCount", "arrFSData"} and {"nKLineDataCount", "arrKLineData"}.
    // The counts are kept for the format only; reading takes the lists themselves.
    static platform::Value fenShiZHResToDictionary(const Reply& reply, int16_t cmdVersion);
    static std::shared_ptr<Reply> dictionaryToFenShiZHRes(const platform::Value& dictionary, int16_t cmdVersion);
    static platform::Value klineResToDictionary(const Reply& reply, int16_t cmdVersion);
    static std::shared_ptr<Reply> dictionaryToKLineRes(const platform::Value& dictionary, int16_t cmdVersion);

    // Writes the reply's points (or its bars for its period) to the chart tables; false when nothing was written.
    static bool fenShiCasheToDocument(const Reply& reply);
    static bool klineCasheToDocument(const Reply& reply);
    // The stored points of a stock; a reply with request time 0 and no points when there are none.
    static std::shared_ptr<Reply> getCacheFSDataWithMarketId(int64_t marketId, const std::string& pszCode);

    // The same reply with its bars in reverse order.
    static std::shared_ptr<Reply> exchangeArrayData(const std::shared_ptr<Reply>& reply);

    // ---- the landscape chart's growing bar list ----

    // Turns a list delivered newest first into oldest first; an oldest-first list stays as it is.
    static void orderBarsOldestFirst(protobuf::stock_kline_rep& bars);

    struct BarListChange {
        int prepended = 0;         // older bars put in front
        int appended = 0;          // newer bars put at the end
        bool replacedLast = false; // the held newest bar took the reply's bar of the same date (and time)
    };
    // Folds the bars of a reply of period `kLineType` (oldest first) into the held list: the bars strictly
    // older than the oldest held bar go in front, the reply's bar of the held newest bar's date (its week or
    // month for those periods, date and time for minute periods) takes its place, and every bar newer than it is
    // appended. Bars between the two ends are held already and stay. An empty held list takes every bar.
    static BarListChange mergeBarList(protobuf::stock_kline_rep& held, const protobuf::stock_kline_rep& reply,
                                      int64_t kLineType);
};
