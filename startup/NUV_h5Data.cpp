/*
 * Puts an H5 package offer into a dictionary Value under its member names, not the wire names
 * noted in the header; h5PulishStatus has the same spelling as key and as member, so readers must
 * look it up that way.
 */
#include "startup/NUV_h5Data.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_h5Data::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "h5VersionNum", h5VersionNum);
    KeyValueForm::put(values, "h5FileName", h5FileName);
    KeyValueForm::put(values, "h5FileSize", h5FileSize);
    KeyValueForm::put(values, "h5DownloadAddr", h5DownloadAddr);
    KeyValueForm::put(values, "h5PulishStatus", h5PulishStatus);
    KeyValueForm::put(values, "h5Type", h5Type);
    KeyValueForm::put(values, "h5PushCategory", h5PushCategory);
    KeyValueForm::put(values, "h5UpgradeCategory", h5UpgradeCategory);
    KeyValueForm::put(values, "h5UpgradeMsg", h5UpgradeMsg);
    return values;
}
