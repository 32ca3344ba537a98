/*
 * Converts protobuf minute points to dictionaries and back. One table of key, getter and setter
 * drives both directions, so what is written and what is read stay in step.
 */
#include "quote_protocol/binary/NUV_FSData.h"

#include "quote.pb.h"

namespace {

using Point = protobuf::stock_timeDivision_data;

// The point form's keys and the message fields they hold; the message's date and change are not kept.
struct PointField {
    const char* key;
    int32_t (Point::*get)() const;
    void (Point::*set)(int32_t);
};
// A new row extends both directions at once. The getter and setter of a row must belong to the
// same message field, or a value would come back in another one.
const PointField kPointFields[] = {
    {"nTime", &Point::ntime, &Point::set_ntime}, {"nZjcj", &Point::nzjcj, &Point::set_nzjcj},
    {"nZdf", &Point::nzdf, &Point::set_nzdf},    {"nCjss", &Point::ncjss, &Point::set_ncjss},
    {"nCjje", &Point::ncjje, &Point::set_ncjje}, {"nCjjj", &Point::ncjjj, &Point::set_ncjjj},
    {"nPos", &Point::npos, &Point::set_npos},
};

} // namespace

platform::ValueArray NUV_FSData::fsDataToDictionary(const std::vector<std::shared_ptr<Point>>& points, int16_t) {
    platform::ValueArray out;
    for (const auto& p : points) {
        if (!p) continue;
        platform::Value d = platform::Value::dictionary();
        // Calls each getter through its member pointer; for the "nPos" row this is p->npos().
        for (const auto& f : kPointFields) d.set(f.key, ((*p).*f.get)());
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<std::shared_ptr<Point>> NUV_FSData::dictionaryToFSData(const platform::Value& dictionaries, int16_t) {
    std::vector<std::shared_ptr<Point>> out;
    const auto* array = dictionaries.arrayPtr();
    if (!array) return out;
    for (const auto& d : *array) {
        auto p = std::make_shared<Point>();
        // Message fields that have no row in the table keep their protobuf defaults.
        for (const auto& f : kPointFields) ((*p).*f.set)(int32_t(d[f.key].asInteger()));
        out.push_back(std::move(p));
    }
    return out;
}
