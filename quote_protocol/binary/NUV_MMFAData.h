/*
 * Declares one order-book level and its static conversions to and from the stored dictionaries.
 */
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <vector>

// A forward declaration is enough for the shared_ptr members; code that looks inside the values
// has to include NFloat.h.
class NFloat;

// One level of the order book: bid price and volume, ask price and volume.
class NUV_MMFAData : public platform::Object {
    APP_OBJECT(NUV_MMFAData, platform::Object)
public:
    std::shared_ptr<NFloat> nBjg, nBsl, nSjg, nSsl;

    static platform::ValueArray mmfaDataToDictionary(const std::vector<std::shared_ptr<NUV_MMFAData>>& records,
                                                     int16_t cmdVersion);
    static std::vector<std::shared_ptr<NUV_MMFAData>> dictionaryToMMFAData(const platform::Value& dictionaries,
                                                                           int16_t cmdVersion);

protected:
    NUV_MMFAData() = default;
};
