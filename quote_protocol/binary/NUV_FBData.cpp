/*
 * Converts ticks to dictionaries and back. Both directions spell out the same four keys, so a key
 * renamed in one must be renamed in the other.
 */
#include "quote_protocol/binary/NUV_FBData.h"

#include "quote_protocol/NFloat.h"

platform::ValueArray NUV_FBData::fbDataToDictionary(const std::vector<std::shared_ptr<NUV_FBData>>& records, int16_t) {
    platform::ValueArray out;
    for (const auto& r : records) {
        // Null records are skipped, so the result can be shorter than the input.
        if (!r) continue;
        out.push_back(platform::Value::dictionary({{"nTime", r->nTime},
                                                   {"byCjlb", int(r->byCjlb)},
                                                   {"nZjcj", NFloat::nFloatDictionary(r->nZjcj)},
                                                   {"nCjss", NFloat::nFloatDictionary(r->nCjss)}}));
    }
    return out;
}

std::vector<std::shared_ptr<NUV_FBData>> NUV_FBData::dictionaryToFBData(const platform::Value& dictionaries, int16_t) {
    std::vector<std::shared_ptr<NUV_FBData>> out;
    const auto* array = dictionaries.arrayPtr();
    // A value that is not an array gives an empty list.
    if (!array) return out;
    for (const auto& d : *array) {
        auto r = NUV_FBData::create();
        r->nTime = int32_t(d["nTime"].asInteger());
        // Keeps the low byte only: a stored 257 would come back as 1.
        r->byCjlb = uint8_t(d["byCjlb"].asInteger() & 0xFF);
        // The reading helper differs from the writing one, nFloatDictionary, only in the case of
        // one letter.
        r->nZjcj = NFloat::nfloatDictionary(d["nZjcj"]);
        r->nCjss = NFloat::nfloatDictionary(d["nCjss"]);
        out.push_back(std::move(r));
    }
    return out;
}
