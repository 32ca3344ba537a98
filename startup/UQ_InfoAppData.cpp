/*
 * Hands both optional contact fields to KeyValueForm::put, which fills the dictionary that
 * keyValues returns.
 */
#include "startup/UQ_InfoAppData.h"

#include "startup/KeyValueForm.h"

platform::Value UQ_InfoAppData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "serviceHotline", serviceHotline);
    KeyValueForm::put(values, "serviceAccountCode", serviceAccountCode);
    return values;
}
