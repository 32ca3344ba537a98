/*
 * Turns one advert record into a dictionary keyed by its property names, which the init-login
 * reply nests in its own key-value form.
 */
#include "startup/NUV_AdvtInfoData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_AdvtInfoData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "advtTitle", advtTitle);
    KeyValueForm::put(values, "advtPosition", advtPosition);
    // advtType is a plain integer and not an optional text, so it is set directly and appears even
    // at its default 0.
    values.set("advtType", advtType);
    KeyValueForm::put(values, "advtContent", advtContent);
    KeyValueForm::put(values, "picUrl", picUrl);
    KeyValueForm::put(values, "advtLinked", advtLinked);
    KeyValueForm::put(values, "memo", memo);
    KeyValueForm::put(values, "webviewloginFlag", webviewloginFlag);
    KeyValueForm::put(values, "titleVisibility", titleVisibility);
    KeyValueForm::put(values, "src_TitleVisibility", src_TitleVisibility);
    KeyValueForm::put(values, "endtime", endtime);
    KeyValueForm::put(values, "starttime", starttime);
    KeyValueForm::put(values, "ordernum", ordernum);
    return values;
}
