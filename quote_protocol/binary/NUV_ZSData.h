/*
 * Declares an index record, with optional texts and shared NFloat values, and the static pair that
 * stores and restores a list of them.
 */
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NFloat;

// One of the market's main indices as the time-sharing reply carries it.
class NUV_ZSData : public platform::Object {
    APP_OBJECT(NUV_ZSData, platform::Object)
public:
    std::optional<std::string> sPszCode;
    std::optional<std::string> sPszName;
    // These start as null pointers; a record made with create() has no values until someone fills
    // them.
    std::shared_ptr<NFloat> nXj, nZdf, nZs;

    static platform::ValueArray zsDataToDictionary(const std::vector<std::shared_ptr<NUV_ZSData>>& records,
                                                   int16_t cmdVersion);
    static std::vector<std::shared_ptr<NUV_ZSData>> dictionaryToZSData(const platform::Value& dictionaries,
                                                                       int16_t cmdVersion);

protected:
    NUV_ZSData() = default;
};
