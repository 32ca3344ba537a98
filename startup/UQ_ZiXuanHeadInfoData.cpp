/*
 * Turns the advert's fields into a dictionary under their own names.
 */
#include "startup/UQ_ZiXuanHeadInfoData.h"

#include "startup/KeyValueForm.h"

platform::Value UQ_ZiXuanHeadInfoData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "title", title);
    KeyValueForm::put(values, "functionCode", functionCode);
    KeyValueForm::put(values, "srcUrl", srcUrl);
    KeyValueForm::put(values, "startTime", startTime);
    KeyValueForm::put(values, "endTime", endTime);
    // Set without the helper, so the key is present even when the number is 0.
    values.set("adInfoID", adInfoID);
    return values;
}
