/*
 * Converts order-book levels to an array of dictionaries and back, one NFloat dictionary for each
 * of the four members. Both directions use the same four keys, so a key changed in one must change
 * in the other. The version argument affects neither.
 */
#include "quote_protocol/binary/NUV_MMFAData.h"

#include "quote_protocol/NFloat.h"

platform::ValueArray NUV_MMFAData::mmfaDataToDictionary(const std::vector<std::shared_ptr<NUV_MMFAData>>& records,
                                                        int16_t) {
    platform::ValueArray out;
    for (const auto& r : records) {
        // Null records leave no gap, so positions can shift: three records with a null second one
        // give two dictionaries.
        if (!r) continue;
        out.push_back(platform::Value::dictionary({{"nBjg", NFloat::nFloatDictionary(r->nBjg)},
                                                   {"nBsl", NFloat::nFloatDictionary(r->nBsl)},
                                                   {"nSjg", NFloat::nFloatDictionary(r->nSjg)},
                                                   {"nSsl", NFloat::nFloatDictionary(r->nSsl)}}));
    }
    return out;
}

std::vector<std::shared_ptr<NUV_MMFAData>> NUV_MMFAData::dictionaryToMMFAData(const platform::Value& dictionaries,
                                                                              int16_t) {
    std::vector<std::shared_ptr<NUV_MMFAData>> out;
    const auto* array = dictionaries.arrayPtr();
    // Anything but an array gives an empty list, not an error.
    if (!array) return out;
    for (const auto& d : *array) {
        auto r = NUV_MMFAData::create();
        r->nBjg = NFloat::nfloatDictionary(d["nBjg"]);
        r->nBsl = NFloat::nfloatDictionary(d["nBsl"]);
        r->nSjg = NFloat::nfloatDictionary(d["nSjg"]);
        r->nSsl = NFloat::nfloatDictionary(d["nSsl"]);
        out.push_back(std::move(r));
    }
    return out;
}
