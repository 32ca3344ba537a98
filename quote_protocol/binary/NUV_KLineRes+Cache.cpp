// The K-line chart cache: the holder's dictionary, the merge of fresh bars into the stored ones and the writer.
#include "quote_protocol/binary/NUV_KLineData.h"
#include "quote_protocol/binary/NUV_KLineRes.h"
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"
#include "stock_detail/UQ_FSKLineCache.h"

#include "quote.pb.h"

#include <algorithm>

namespace {

// Used for both writing and reading the stored form; the bar converters ignore it.
constexpr int16_t kCacheVersion = 0;
using Bar = protobuf::stock_kline_data;

// The holder's protobuf bars; none when any bar is a binary record.
std::optional<std::vector<std::shared_ptr<Bar>>> protobufBars(const NUV_KLineRes& holder) {
    std::vector<std::shared_ptr<Bar>> out;
    for (const auto& bar : holder.arrKLineData) {
        const auto* p = std::get_if<std::shared_ptr<Bar>>(&bar);
        // One binary record or null pointer rejects the whole holder, so the caller never gets a
        // list with gaps.
        if (!p || !*p) return std::nullopt;
        out.push_back(*p);
    }
    return out;
}

// The same bar by the chart screens' placing: a forming week's or month's bar moves its date on and stays
// the same bar.
bool sameBar(const KLineBar& stored, const Bar& fresh, int16_t type) {
    const auto* p = std::get_if<std::shared_ptr<Bar>>(&stored);
    // A stored bar that is binary or null matches nothing.
    return p && *p && UQ_FSKLineCache::compareBars(**p, fresh, type) == 0;
}

} // namespace

platform::Value NUV_KLineRes::klineResToDictionary(const std::shared_ptr<NUV_KLineRes>& holder, int16_t cmdVersion) {
    if (!holder) return platform::Value::dictionary();
    // Unconvertible bars become an empty list here while the count stays the holder's;
    // klineCasheToDocument rules that case out before it calls this.
    auto bars = protobufBars(*holder).value_or(std::vector<std::shared_ptr<Bar>>{});
    return platform::Value::dictionary({
        {"nKLineDataCount", int(holder->nKLineDataCount)},
        {"arrKLineData", NUV_KLineData::klineDataToDictionary(bars, cmdVersion)},
    });
}

std::shared_ptr<NUV_KLineRes> NUV_KLineRes::dictionaryToKLineRes(const platform::Value& dictionary,
                                                                 int16_t cmdVersion) {
    auto holder = NUV_KLineRes::create();
    // As in the time-sharing cache, the count is the stored number and not the size of the list
    // built below.
    holder->nKLineDataCount = int16_t(dictionary["nKLineDataCount"].asInteger());
    for (auto& b : NUV_KLineData::dictionaryToKLineData(dictionary["arrKLineData"], cmdVersion))
        holder->arrKLineData.emplace_back(std::move(b));
    return holder;
}

std::shared_ptr<NUV_KLineRes> NUV_KLineRes::mergeKLineResWithLatterRes(const std::shared_ptr<NUV_KLineRes>& latter) {
    if (!latter) return latter;
    // The period is part of the lookup, so daily bars, for instance, are not joined with weekly
    // ones.
    auto stored = NUV_FMDBFSKLineDataBase::getCacheKLineDataDicWithMarketId(
        latter->nMarketID, latter->sPszCode.value_or(""), latter->nKXType);
    if (!stored) return latter;
    auto held = dictionaryToKLineRes(*stored, kCacheVersion);
    // Both sides have bars: the stored ones up to the overlap are kept and the fresh ones follow.
    if (held->nKLineDataCount > 0 && latter->nKLineDataCount > 0 && !latter->arrKLineData.empty()) {
        auto bars = held->arrKLineData;
        // Only a protobuf bar can be compared; when the fresh block starts with a binary one, the
        // stored bars are left uncut.
        if (const auto* first = std::get_if<std::shared_ptr<Bar>>(&latter->arrKLineData.front()); first && *first) {
            auto match = std::find_if(bars.begin(), bars.end(),
                                      [&](const KLineBar& b) { return sameBar(b, **first, latter->nKXType); });
            // Drops the stored bars from the matching one on, as the fresh block replaces them
            // all. Stored bars 1 to 5 with fresh bars 4 to 6 leave 1 to 3, and the result is 1 to
            // 6 with a count of 6. Without a match this erases an empty range and the fresh bars
            // simply follow the stored ones. The fresh block must therefore run on without gaps
            // from its first bar.
            bars.erase(match, bars.end());
        }
        bars.insert(bars.end(), latter->arrKLineData.begin(), latter->arrKLineData.end());
        latter->arrKLineData = std::move(bars);
        latter->nKLineDataCount = int16_t(latter->arrKLineData.size());
    } else if (!held->arrKLineData.empty() && latter->nKLineDataCount <= 0) {
        // Nothing fresh arrived, so the stored bars and their count are used in its place.
        latter->arrKLineData = held->arrKLineData;
        latter->nKLineDataCount = held->nKLineDataCount;
    }
    // The holder passed in was changed in place and is returned for convenience, so callers
    // holding it see the merged bars too.
    return latter;
}

bool NUV_KLineRes::klineCasheToDocument(const std::shared_ptr<NUV_KLineRes>& holder) {
    if (!holder) return false;
    // Done before anything is written, so a holder with even one binary bar leaves the stored
    // entry as it was.
    auto bars = protobufBars(*holder);
    if (!bars) return false; // a binary reply's bars have no stored form
    // Both stay 0 for a holder without bars, which is still passed to the database.
    int64_t date = 0, time = 0;
    if (holder->nKLineDataCount > 0 && !bars->empty()) {
        // The last bar's date and time go along with the entry; they mark its newest bar only if
        // the bars are in ascending order, which the merge above keeps by adding fresh bars at the
        // end.
        date = bars->back()->ndate();
        time = bars->back()->ntime();
    }
    return NUV_FMDBFSKLineDataBase::CacheKLineDataWithDictionary(klineResToDictionary(holder, kCacheVersion),
                                                                 holder->nMarketID, holder->sPszCode.value_or(""),
                                                                 holder->nKXType, date, time);
}
