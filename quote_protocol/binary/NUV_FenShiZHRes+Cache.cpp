// The time-sharing chart cache: the reply-level dictionary, the merge of fresh points into the stored ones and
// the writer.
#include "quote_protocol/binary/NUV_FSData.h"
#include "quote_protocol/binary/NUV_FenShiZHRes.h"
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"
#include "stock_detail/UQ_FSKLineCache.h"

#include "quote.pb.h"

namespace {

// Handed down to the point converter, which ignores it.
constexpr int16_t kCacheVersion = 6;

int32_t timeOf(const std::shared_ptr<NUV_FSData>& p) { return p ? p->nTime : 0; }
int32_t timeOf(const std::shared_ptr<protobuf::stock_timeDivision_data>& p) { return p ? p->ntime() : 0; }
// Picks the overload for whichever kind of point is held, so a stored protobuf point can be
// compared with a fresh binary one.
int32_t timeOf(const FenShiPoint& point) {
    return std::visit([](const auto& p) { return timeOf(p); }, point);
}

// The stored date is a request time ([M]MDDHHMM); two holders belong to the same day when the day parts agree.
int64_t dayOf(int32_t dateTime) { return UQ_FSKLineCache::splitRequestTime(dateTime, {dateTime, 0}).first; }

} // namespace

platform::Value NUV_FenShiZHRes::fenShiZHResToDictionary(const protobuf::stock_united_rep& reply, int16_t cmdVersion) {
    return UQ_FSKLineCache::fenShiZHResToDictionary(reply, cmdVersion);
}

std::shared_ptr<NUV_FenShiZHRes> NUV_FenShiZHRes::dictionaryToFenShiZHRes(const platform::Value& dictionary,
                                                                          int16_t cmdVersion) {
    auto holder = NUV_FenShiZHRes::create();
    holder->nFSDate = int32_t(dictionary["nFSDate"].asInteger());
    // The count is taken as stored, not worked out from the points read below.
    holder->nFSDataCount = int16_t(dictionary["nFSDataCount"].asInteger());
    for (auto& p : NUV_FSData::dictionaryToFSData(dictionary["arrFSData"], cmdVersion))
        holder->arrFSData.emplace_back(std::move(p));
    return holder;
}

std::shared_ptr<NUV_FenShiZHRes>
NUV_FenShiZHRes::mergeFenShiZHResWithLatterRes(const std::shared_ptr<NUV_FenShiZHRes>& latter) {
    if (!latter) return latter;
    auto stored =
        NUV_FMDBFSKLineDataBase::getCacheFSDataDicWithMarketId(latter->nMarketID, latter->sPszCode.value_or(""));
    // With nothing stored for this market and code, the fresh holder goes back unchanged.
    if (!stored) return latter;
    auto held = dictionaryToFenShiZHRes(*stored, kCacheVersion);
    // Minute points carry only a time here, so points of another day must not be joined; the fresh
    // holder then stands alone.
    if (dayOf(held->nFSDate) != dayOf(latter->nFSDate)) return latter;
    // The counts, not the vectors, decide which case applies.
    if (held->nFSDataCount > 0 && latter->nFSDataCount > 0) {
        // Copies the pointers only; the merged list shares its point objects with the rebuilt
        // holder.
        auto points = held->arrFSData;
        // The fresh version of a shared minute wins: stored 930, 931 and fresh 931, 932 give 930,
        // 931, 932 with the fresh 931. Only the last stored point is compared, so the fresh block
        // has to begin at that minute or later for the times to stay in order.
        if (!points.empty() && !latter->arrFSData.empty() && timeOf(points.back()) == timeOf(latter->arrFSData.front()))
            points.pop_back();
        points.insert(points.end(), latter->arrFSData.begin(), latter->arrFSData.end());
        latter->arrFSData = std::move(points);
        // Keeps the count in step with the joined list, as later code may rely on either.
        latter->nFSDataCount = int16_t(latter->arrFSData.size());
    } else if (!held->arrFSData.empty() && latter->nFSDataCount <= 0) {
        // No fresh points came, so the stored ones of the same day are shown, along with their
        // stored count.
        latter->arrFSData = held->arrFSData;
        latter->nFSDataCount = held->nFSDataCount;
    }
    return latter;
}

bool NUV_FenShiZHRes::fenShiCasheToDocument(const protobuf::stock_united_rep& reply) {
    return UQ_FSKLineCache::fenShiCasheToDocument(reply);
}
