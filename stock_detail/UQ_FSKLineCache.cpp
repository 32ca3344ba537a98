/*
 * Joins chart replies in memory and converts them to and from the dictionaries kept in the chart
 * tables. The merge functions compare the first new item with the last held one to choose between
 * replacing, joining and keeping the new list alone, so they rely on both lists running oldest
 * first. Bars are compared through one number per bar, which the reply merge, the reordering and
 * the growing list share. The writers and the reader wrap the dictionary conversions with the
 * stock's keys and a format version.
 */
#include "stock_detail/UQ_FSKLineCache.h"

#include "platform/core/MainThread.h"
#include "quote_protocol/binary/NUV_FSData.h"
#include "quote_protocol/binary/NUV_KLineData.h"
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"

#include "quote.pb.h"

#include <algorithm>
#include <utility>

namespace {

using Reply = protobuf::stock_united_rep;
using Bar = protobuf::stock_kline_data;
using Point = protobuf::stock_timeDivision_data;

// The version the stored time-sharing dictionaries are read back with.
constexpr int16_t kFSCacheVersion = 6;
// The version klineCasheToDocument writes with; dictionaryToKLineRes takes its version from the
// caller, which has to pass the same one.
constexpr int16_t kKLineCacheVersion = 0;

bool isDayType(int64_t type) { return type == 513 || type == 769 || type == 1025; }
bool isMinuteType(int64_t type) { return type == 257 || type == 259 || type == 262 || type == 268; }

// Days since 1970-01-01 of a yyyyMMdd date (proleptic Gregorian).
int64_t dayNumber(int32_t yyyymmdd) {
    int64_t y = yyyymmdd / 10000, m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
    // January and February count as the end of the year before, which puts a leap day last in its
    // year and lets one month formula serve every year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 moves day 0 to 1970-01-01: for
    // 19700101 the sum before the subtraction is 4 * 146097 + 135080 = 719468, giving 0.
    return era * 146097 + doe - 719468;
}

// Where a bar stands among the bars of its period. A week's or a month's bar is dated by its latest day, so
// the forming bar's date moves on while it is the same bar: those compare by their week (from Monday) or month.
int64_t placeOf(const Bar& b, int64_t type) {
    if (type == 769) {
        // Adding 3 makes weeks begin on Monday: 1969-12-29 is day -3 and falls in week 0, as does
        // 1970-01-01, while 1970-01-05 is day 4 and opens week 1.
        const int64_t n = dayNumber(b.ndate()) + 3; // 1970-01-01 was a Thursday
        // Integer division rounds toward zero, so negative values are shifted by 6 to round down;
        // otherwise the week before week 0 would partly fall into it.
        return n >= 0 ? n / 7 : (n - 6) / 7;
    }
    if (type == 1025) return b.ndate() / 100;
    if (isDayType(type)) return b.ndate();
    // The date is widened first because the product does not fit in 32 bits. The order holds as
    // long as ntime stays below 1000000.
    return int64_t(b.ndate()) * 1000000 + b.ntime();
}

// Copies the items, so the converters get objects of their own and the reply is not shared with
// them.
template <typename T>
std::vector<std::shared_ptr<T>> shared(const google::protobuf::RepeatedPtrField<T>& items) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(size_t(items.size()));
    for (const auto& item : items) out.push_back(std::make_shared<T>(item));
    return out;
}

} // namespace

int UQ_FSKLineCache::compareBars(const Bar& a, const Bar& b, int64_t type) {
    const int64_t x = placeOf(a, type), y = placeOf(b, type);
    return x < y ? -1 : x > y ? 1 : 0;
}

std::pair<int64_t, int64_t> UQ_FSKLineCache::splitRequestTime(int32_t nRqSj, std::pair<int64_t, int64_t> whole) {
    const std::string text = std::to_string(nRqSj);
    if (text.size() != 8 && text.size() != 7) return whole;
    // The last four digits are the time and the rest is the date: 3150930 gives 315 and 930,
    // 12311500 gives 1231 and 1500.
    const size_t dateLength = text.size() - 4;
    return {std::stoll(text.substr(0, dateLength)), std::stoll(text.substr(dateLength))};
}

std::shared_ptr<Reply> UQ_FSKLineCache::mergeFenShiZHResWithLatterRes(const std::shared_ptr<Reply>& latter,
                                                                      const std::shared_ptr<Reply>& current) {
    APP_ASSERT_MAIN_THREAD();
    // When both pointers are the same reply there is nothing to join, and going on would add its
    // points to themselves.
    if (!latter || !current || latter == current) return latter;
    const auto& held = current->timedivision_data().data_arr();
    if (held.empty()) return latter;
    auto* fresh = latter->mutable_timedivision_data()->mutable_data_arr();
    if (fresh->empty()) {
        *fresh = held;
        return latter;
    }
    const int32_t first = fresh->Get(0).ntime();
    const int32_t last = held.Get(held.size() - 1).ntime();
    // With held points up to 1000, a reply starting at 0930 is returned alone, one starting at
    // 1000 replaces the last held point, and one starting at 1001 is simply added.
    if (last > first) return latter; // a new day, or the whole day again
    // The join is built in a copy, which leaves current untouched; the new reply's points are
    // moved in, and the swap then puts the joined list into latter, the object returned.
    google::protobuf::RepeatedPtrField<Point> merged(held);
    if (last == first) merged.RemoveLast(); // the held last minute was still forming
    for (auto& p : *fresh) *merged.Add() = std::move(p);
    fresh->Swap(&merged);
    return latter;
}

std::shared_ptr<Reply> UQ_FSKLineCache::mergeKLineResWithLatterRes(const std::shared_ptr<Reply>& latter,
                                                                   const std::shared_ptr<Reply>& current) {
    APP_ASSERT_MAIN_THREAD();
    if (!latter || !current || latter == current) return latter;
    const auto& held = current->kline_data().kline_data_arr();
    if (held.empty()) return latter;
    const int64_t type = latter->kline_data().wkxtype();
    if (!isDayType(type) && !isMinuteType(type)) return latter;
    // A reply whose period was not set, such as one from dictionaryToKLineRes, is stopped by this
    // check or the one before it.
    if (current->kline_data().wkxtype() != type) return latter; // bars of another period never mix
    auto* fresh = latter->mutable_kline_data()->mutable_kline_data_arr();
    if (fresh->empty()) {
        *fresh = held;
        return latter;
    }
    const int order = compareBars(fresh->Get(0), held.Get(held.size() - 1), type);
    if (order < 0) return latter; // starts before the held newest bar: a whole list of its own
    google::protobuf::RepeatedPtrField<Bar> merged(held);
    // For a week's bars, a held bar dated 20240313 and a new one dated 20240314 share a week, so
    // the new one takes its place instead of standing beside it.
    if (order == 0) merged.RemoveLast(); // the held newest bar was still forming
    for (auto& b : *fresh) *merged.Add() = std::move(b);
    fresh->Swap(&merged);
    return latter;
}

platform::Value UQ_FSKLineCache::fenShiZHResToDictionary(const Reply& reply, int16_t cmdVersion) {
    const auto& points = reply.timedivision_data().data_arr();
    return platform::Value::dictionary({
        {"nFSDate", reply.details_data().nrqsj()},
        {"nFSDataCount", int(int16_t(points.size()))},
        {"arrFSData", NUV_FSData::fsDataToDictionary(shared(points), cmdVersion)},
    });
}

// Restores just the request time and the points. The market and the stock code are not in the
// dictionary, so a caller that wants to store the reply again has to set them.
std::shared_ptr<Reply> UQ_FSKLineCache::dictionaryToFenShiZHRes(const platform::Value& dictionary, int16_t cmdVersion) {
    auto reply = std::make_shared<Reply>();
    reply->mutable_details_data()->set_nrqsj(int32_t(dictionary["nFSDate"].asInteger()));
    auto* points = reply->mutable_timedivision_data()->mutable_data_arr();
    for (const auto& p : NUV_FSData::dictionaryToFSData(dictionary["arrFSData"], cmdVersion)) *points->Add() = *p;
    return reply;
}

platform::Value UQ_FSKLineCache::klineResToDictionary(const Reply& reply, int16_t cmdVersion) {
    const auto& bars = reply.kline_data().kline_data_arr();
    return platform::Value::dictionary({
        {"nKLineDataCount", int(int16_t(bars.size()))},
        {"arrKLineData", NUV_KLineData::klineDataToDictionary(shared(bars), cmdVersion)},
    });
}

// The period is not in the dictionary and stays unset here; the caller has to set it before this
// reply can be merged.
std::shared_ptr<Reply> UQ_FSKLineCache::dictionaryToKLineRes(const platform::Value& dictionary, int16_t cmdVersion) {
    auto reply = std::make_shared<Reply>();
    auto* bars = reply->mutable_kline_data()->mutable_kline_data_arr();
    for (const auto& b : NUV_KLineData::dictionaryToKLineData(dictionary["arrKLineData"], cmdVersion))
        *bars->Add() = *b;
    return reply;
}

bool UQ_FSKLineCache::fenShiCasheToDocument(const Reply& reply) {
    const auto& details = reply.details_data();
    // A request time of unusual length is stored whole as the date, whereas klineCasheToDocument
    // stores 0 for both parts in that case.
    const int64_t date = splitRequestTime(details.nrqsj(), {details.nrqsj(), 0}).first;
    const auto& points = reply.timedivision_data().data_arr();
    int64_t begin = 0, end = 0;
    // A single point gives a range from 0 to its time, and a reply without points gives 0 and 0.
    if (points.size() == 1) end = points.Get(0).ntime();
    if (points.size() > 1) {
        begin = points.Get(0).ntime();
        end = points.Get(points.size() - 1).ntime();
    }
    return NUV_FMDBFSKLineDataBase::cacheFSDataWithDataDict(fenShiZHResToDictionary(reply, kFSCacheVersion),
                                                            details.marketid(), details.stock_code(), date, begin, end);
}

bool UQ_FSKLineCache::klineCasheToDocument(const Reply& reply) {
    const auto& details = reply.details_data();
    const auto [date, time] = splitRequestTime(details.nrqsj(), {0, 0});
    return NUV_FMDBFSKLineDataBase::CacheKLineDataWithDictionary(klineResToDictionary(reply, kKLineCacheVersion),
                                                                 details.marketid(), details.stock_code(),
                                                                 reply.kline_data().wkxtype(), date, time);
}

std::shared_ptr<Reply> UQ_FSKLineCache::getCacheFSDataWithMarketId(int64_t marketId, const std::string& pszCode) {
    if (auto stored = NUV_FMDBFSKLineDataBase::getCacheFSDataDicWithMarketId(marketId, pszCode))
        return dictionaryToFenShiZHRes(*stored, kFSCacheVersion);
    auto empty = std::make_shared<Reply>();
    empty->mutable_details_data()->set_nrqsj(0);
    // Asking for the mutable part marks it as present, so the empty reply has the same structure
    // as a stored one.
    empty->mutable_timedivision_data();
    return empty;
}

// Reverses in place whatever the current order is, so a second call undoes the first. A null reply
// is handed back.
std::shared_ptr<Reply> UQ_FSKLineCache::exchangeArrayData(const std::shared_ptr<Reply>& reply) {
    if (!reply) return reply;
    auto* bars = reply->mutable_kline_data()->mutable_kline_data_arr();
    for (int i = 0, j = bars->size() - 1; i < j; ++i, --j) bars->SwapElements(i, j);
    return reply;
}

void UQ_FSKLineCache::orderBarsOldestFirst(protobuf::stock_kline_rep& bars) {
    auto* list = bars.mutable_kline_data_arr();
    for (int j = 0, i = list->size() - 1; j < i; ++j, --i) {
        // Comparing mirrored pairs is enough because the list is taken to run in one direction
        // already; this does not sort a mixed list. Period 0 compares by date and time, and equal
        // bars are left alone.
        if (compareBars(list->Get(j), list->Get(i), 0) > 0) list->SwapElements(j, i);
    }
}

// Holding days 10, 11, 12 and receiving 9, 11, 12, 13 puts 9 in front, skips 11, replaces 12 and
// appends 13, so the change reports 1 prepended, 1 appended and replacedLast true.
UQ_FSKLineCache::BarListChange UQ_FSKLineCache::mergeBarList(protobuf::stock_kline_rep& held,
                                                             const protobuf::stock_kline_rep& reply,
                                                             int64_t kLineType) {
    BarListChange change;
    auto* list = held.mutable_kline_data_arr();
    const auto& fresh = reply.kline_data_arr();
    if (list->empty()) {
        *list = fresh;
        change.appended = fresh.size();
        return change;
    }
    // A copy, because with a single held bar the oldest is also the newest and may be overwritten
    // during the loop.
    const Bar oldest = list->Get(0);
    google::protobuf::RepeatedPtrField<Bar> older;
    for (const auto& b : fresh) {
        if (compareBars(b, oldest, kLineType) < 0) {
            *older.Add() = b;
            continue;
        }
        // The last bar moves on as bars are appended, so a newer bar has to be later than the one
        // just added, and a repeated bar is dropped.
        const int order = compareBars(b, list->Get(list->size() - 1), kLineType);
        // Limited to the newest bar held before the call: once something has been replaced or
        // appended, an equal bar is a repeat within the reply.
        if (order == 0 && !change.replacedLast && change.appended == 0) {
            *list->Mutable(list->size() - 1) = b;
            change.replacedLast = true;
        } else if (order > 0) {
            *list->Add() = b;
            ++change.appended;
        }
    }
    if (!older.empty()) {
        change.prepended = older.size();
        // The held bars, with any replacement and additions, follow the older ones, so a bar held
        // at index i ends up at i + prepended.
        for (auto& b : *list) *older.Add() = std::move(b);
        list->Swap(&older);
    }
    return change;
}
