/*
 * Declares the tick record that the time-sharing reply fills, with static converters to and from
 * its dictionary form.
 */
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

// A forward declaration is enough for the shared_ptr members; code that looks inside the values
// needs the full header.
class NFloat;

// One tick: time, trade kind, price and volume.
class NUV_FBData : public platform::Object {
    APP_OBJECT(NUV_FBData, platform::Object)
public:
    int32_t nTime = 0;
    uint8_t byCjlb = 0;
    // Null until a reader or converter sets them.
    std::shared_ptr<NFloat> nZjcj, nCjss;

    static platform::ValueArray fbDataToDictionary(const std::vector<std::shared_ptr<NUV_FBData>>& records,
                                                   int16_t cmdVersion);
    static std::vector<std::shared_ptr<NUV_FBData>> dictionaryToFBData(const platform::Value& dictionaries,
                                                                       int16_t cmdVersion);

protected:
    NUV_FBData() = default;
};
