/*
 * Turns a station into a dictionary for storage. Empty texts are left out, but an empty modulelist
 * is still written, so it stays distinct from a list that was not sent.
 */
#include "net/NUV_StationData.h"

platform::Value NUV_StationData::keyValues() const {
    auto values = platform::Value::dictionary();
    for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"stationIp", &stationIp},
                                     {"stationPort", &stationPort},
                                     {"stationName", &stationName},
                                     {"stationHttpsPort", &stationHttpsPort}}) {
        if (!value->empty()) values.set(key, *value);
    }
    if (modulelist) {
        platform::ValueArray codes(modulelist->begin(), modulelist->end());
        values.set("modulelist", platform::Value(std::move(codes)));
    }
    return values;
}
