/*
 * Converts index records to stored dictionaries and back. The three NFloat values are always
 * written, while code and name are written only when present. Null records are skipped on the way
 * out, and input that is not an array yields an empty list.
 */
#include "quote_protocol/binary/NUV_ZSData.h"

#include "quote_protocol/NFloat.h"

platform::ValueArray NUV_ZSData::zsDataToDictionary(const std::vector<std::shared_ptr<NUV_ZSData>>& records, int16_t) {
    platform::ValueArray out;
    for (const auto& r : records) {
        if (!r) continue;
        platform::Value d = platform::Value::dictionary({{"nXj", NFloat::nFloatDictionary(r->nXj)},
                                                         {"nZdf", NFloat::nFloatDictionary(r->nZdf)},
                                                         {"nZs", NFloat::nFloatDictionary(r->nZs)}});
        // Leaving the key out keeps a missing text distinct from an empty one: on reading, no
        // string under the key leaves the member as nullopt.
        if (r->sPszCode) d.set("sPszCode", *r->sPszCode);
        if (r->sPszName) d.set("sPszName", *r->sPszName);
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<std::shared_ptr<NUV_ZSData>> NUV_ZSData::dictionaryToZSData(const platform::Value& dictionaries, int16_t) {
    std::vector<std::shared_ptr<NUV_ZSData>> out;
    const auto* array = dictionaries.arrayPtr();
    if (!array) return out;
    for (const auto& d : *array) {
        auto r = NUV_ZSData::create();
        if (const auto* s = d["sPszCode"].stringPtr()) r->sPszCode = *s;
        if (const auto* s = d["sPszName"].stringPtr()) r->sPszName = *s;
        r->nXj = NFloat::nfloatDictionary(d["nXj"]);
        r->nZdf = NFloat::nfloatDictionary(d["nZdf"]);
        r->nZs = NFloat::nfloatDictionary(d["nZs"]);
        out.push_back(std::move(r));
    }
    return out;
}
