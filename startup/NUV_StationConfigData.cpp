/*
 * Turns the station-choice parameters into a dictionary Value, passing each optional field to
 * KeyValueForm::put under its member name.
 */
#include "startup/NUV_StationConfigData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_StationConfigData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "stationCount", stationCount);
    KeyValueForm::put(values, "stationLoadRange", stationLoadRange);
    KeyValueForm::put(values, "speedLoadRate", speedLoadRate);
    return values;
}
