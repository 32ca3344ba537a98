/*
 * Turns a synchronisation type record into a dictionary keyed by its property names.
 */
#include "startup/NUV_DownZxgTypeData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_DownZxgTypeData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "appsId", appsId);
    KeyValueForm::put(values, "type", type);
    return values;
}
