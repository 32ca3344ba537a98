/*
 * Converts parsed feedback JSON into records. textForKey does the reading of single texts, for
 * fromItem as well as for the two answer classes, so they share one rule for missing or mistyped
 * values.
 */
#include "me/feedback/NUV_FeedbackInfoData.h"

#include "platform/core/Value.h"

#include <utility>

std::optional<std::string> NUV_FeedbackInfoData::textForKey(const platform::Value& answer, const char* key) {
    const platform::Value* value = answer.isDictionary() ? answer.find(key) : nullptr;
    // Other types are not converted: a numeric 0 under "errCode" yields nothing, while the string
    // "0" is returned.
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

std::shared_ptr<NUV_FeedbackInfoData> NUV_FeedbackInfoData::fromItem(const platform::Value& item) {
    // An item that is not an object gives a record with empty fields, so the result needs no null
    // check.
    auto data = create();
    if (!item.isDictionary()) return data;
    // Pairs each key with the member it fills; a new field stays empty until it has an entry here.
    const std::pair<const char*, std::optional<std::string> NUV_FeedbackInfoData::*> fields[] = {
        {"APPID", &NUV_FeedbackInfoData::APPID},
        {"APP_TYPE", &NUV_FeedbackInfoData::APP_TYPE},
        {"APP_VERSION", &NUV_FeedbackInfoData::APP_VERSION},
        {"DEVICE_ID", &NUV_FeedbackInfoData::DEVICE_ID},
        {"FEEDBACK_CONTENT", &NUV_FeedbackInfoData::FEEDBACK_CONTENT},
        {"FEEDBACK_TIME", &NUV_FeedbackInfoData::FEEDBACK_TIME},
        {"OS_TYPE", &NUV_FeedbackInfoData::OS_TYPE},
        {"OS_VERSION", &NUV_FeedbackInfoData::OS_VERSION},
        {"PHONE_MODEL", &NUV_FeedbackInfoData::PHONE_MODEL},
        {"REMARK", &NUV_FeedbackInfoData::REMARK},
        {"REPLY_CONTENT", &NUV_FeedbackInfoData::REPLY_CONTENT},
        {"REPLY_OPERATOR", &NUV_FeedbackInfoData::REPLY_OPERATOR},
        {"REPLY_TIME", &NUV_FeedbackInfoData::REPLY_TIME},
        {"USER_FEEDBACK_ID", &NUV_FeedbackInfoData::USER_FEEDBACK_ID},
        {"USER_ID", &NUV_FeedbackInfoData::USER_ID},
        {"USER_MBLPHONE", &NUV_FeedbackInfoData::USER_MBLPHONE},
    };
    for (const auto& [key, field] : fields) (*data).*field = textForKey(item, key);
    return data;
}
