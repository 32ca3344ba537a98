/*
 * Writes the beta and online version numbers into a dictionary Value, keyed by their member names.
 */
#include "startup/NUV_VersionNumData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_VersionNumData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "betaVersionNo", betaVersionNo);
    KeyValueForm::put(values, "onlineVersionNo", onlineVersionNo);
    return values;
}
