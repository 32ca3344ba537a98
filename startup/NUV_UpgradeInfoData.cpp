/*
 * Builds the dictionary form of an upgrade offer by passing its eight optional strings to
 * KeyValueForm::put; the keys are literals equal to the member names, so a renamed member does not
 * change its key.
 */
#include "startup/NUV_UpgradeInfoData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_UpgradeInfoData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "ctName", ctName);
    KeyValueForm::put(values, "ctCode", ctCode);
    KeyValueForm::put(values, "upgradeCategory", upgradeCategory);
    KeyValueForm::put(values, "upgradeMode", upgradeMode);
    KeyValueForm::put(values, "downloadAddr", downloadAddr);
    KeyValueForm::put(values, "version", version);
    KeyValueForm::put(values, "upgradeMsg", upgradeMsg);
    KeyValueForm::put(values, "type", type);
    return values;
}
