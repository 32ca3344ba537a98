/*
 * Converts protobuf K-line bars to dictionaries and back for the chart cache. The single-valued
 * fields go through one table used in both directions, while the repeated averages and indicator
 * values are stored under numbered keys.
 */
#include "quote_protocol/binary/NUV_KLineData.h"

#include "quote.pb.h"

#include <string>

namespace {

using Bar = protobuf::stock_kline_data;

struct BarField {
    const char* key;
    int32_t (Bar::*get)() const;
    void (Bar::*set)(int32_t);
};
// Each row ties a key to the getter and setter of one message field. Renaming a key would leave
// bars already stored under the old name unread for that field.
const BarField kBarFields[] = {
    {"nDate", &Bar::ndate, &Bar::set_ndate},       {"nTime", &Bar::ntime, &Bar::set_ntime},
    {"nYClose", &Bar::nyclose, &Bar::set_nyclose}, {"nOpen", &Bar::nopen, &Bar::set_nopen},
    {"nZgcj", &Bar::nzgcj, &Bar::set_nzgcj},       {"nZdcj", &Bar::nzdcj, &Bar::set_nzdcj},
    {"nClose", &Bar::nclose, &Bar::set_nclose},    {"nZdf", &Bar::nzdf, &Bar::set_nzdf},
    {"nCjje", &Bar::ncjje, &Bar::set_ncjje},       {"nCjss", &Bar::ncjss, &Bar::set_ncjss},
    {"nCcl", &Bar::nccl, &Bar::set_nccl},          {"nZd", &Bar::nzd, &Bar::set_nzd},
};

// The stored form keeps three moving averages and three indicator values; missing ones read as 0.
constexpr int kKeptValues = 3;

} // namespace

platform::ValueArray NUV_KLineData::klineDataToDictionary(const std::vector<std::shared_ptr<Bar>>& bars, int16_t) {
    platform::ValueArray out;
    for (const auto& b : bars) {
        if (!b) continue;
        platform::Value d = platform::Value::dictionary();
        for (const auto& f : kBarFields) d.set(f.key, ((*b).*f.get)());
        // Writes as many averages as the bar has, under nMaArray0, nMaArray1 and so on; of five
        // written, only the first three are read back.
        for (int i = 0; i < b->nma_size(); ++i) d.set("nMaArray" + std::to_string(i), b->nma(i));
        for (int i = 0; i < b->ntech_size(); ++i) d.set("nTechArray" + std::to_string(i), b->ntech(i));
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<std::shared_ptr<Bar>> NUV_KLineData::dictionaryToKLineData(const platform::Value& dictionaries, int16_t) {
    std::vector<std::shared_ptr<Bar>> out;
    const auto* array = dictionaries.arrayPtr();
    // A value that is not an array gives no bars.
    if (!array) return out;
    for (const auto& d : *array) {
        auto b = std::make_shared<Bar>();
        for (const auto& f : kBarFields) ((*b).*f.set)(int32_t(d[f.key].asInteger()));
        // Three values are added whatever was stored, so code may index 0 to 2: a bar saved with
        // one average returns with three, the last two being 0.
        for (int i = 0; i < kKeptValues; ++i) b->add_nma(int32_t(d["nMaArray" + std::to_string(i)].asInteger()));
        for (int i = 0; i < kKeptValues; ++i) b->add_ntech(int32_t(d["nTechArray" + std::to_string(i)].asInteger()));
        out.push_back(std::move(b));
    }
    return out;
}
