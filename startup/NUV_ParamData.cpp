/*
 * Builds a dictionary value from a parameter's name and value, passing each to KeyValueForm::put.
 */
#include "startup/NUV_ParamData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_ParamData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "param_name", param_name);
    KeyValueForm::put(values, "param_value", param_value);
    return values;
}
