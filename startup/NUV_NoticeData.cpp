/*
 * Turns a notice into a dictionary value by passing each optional text field to KeyValueForm::put.
 * The key strings repeat the member names, so a changed key changes what readers of the dictionary
 * must look up.
 */
#include "startup/NUV_NoticeData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_NoticeData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "content", content);
    KeyValueForm::put(values, "priority", priority);
    KeyValueForm::put(values, "validTime", validTime);
    KeyValueForm::put(values, "type", type);
    KeyValueForm::put(values, "title", title);
    KeyValueForm::put(values, "cpId", cpId);
    KeyValueForm::put(values, "imageUrl", imageUrl);
    KeyValueForm::put(values, "srcUrl", srcUrl);
    KeyValueForm::put(values, "userType", userType);
    KeyValueForm::put(values, "funcType", funcType);
    KeyValueForm::put(values, "functionCode", functionCode);
    return values;
}
