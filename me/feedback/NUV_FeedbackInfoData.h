#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}

// One feedback item and the operators' reply, named after the keys of the history answer. The screens read the
// contents and the times; the other fields are kept only.
class NUV_FeedbackInfoData : public platform::Object {
    APP_OBJECT(NUV_FeedbackInfoData, platform::Object)
public:
    std::optional<std::string> APPID;
    std::optional<std::string> APP_TYPE;
    std::optional<std::string> APP_VERSION;
    std::optional<std::string> DEVICE_ID;
    std::optional<std::string> FEEDBACK_CONTENT;
    // "yyyy-MM-dd HH:mm:ss", as REPLY_TIME.
    std::optional<std::string> FEEDBACK_TIME;
    std::optional<std::string> OS_TYPE;
    std::optional<std::string> OS_VERSION;
    std::optional<std::string> PHONE_MODEL;
    std::optional<std::string> REMARK;
    std::optional<std::string> REPLY_CONTENT;
    std::optional<std::string> REPLY_OPERATOR;
    std::optional<std::string> REPLY_TIME;
    std::optional<std::string> USER_FEEDBACK_ID;
    std::optional<std::string> USER_ID;
    std::optional<std::string> USER_MBLPHONE;

    // A record of an item of the history answer: each field from the key of its name when that holds a text,
    // nothing otherwise.
    static std::shared_ptr<NUV_FeedbackInfoData> fromItem(const platform::Value& item);
    // The text under key of a feedback answer; nothing when it is missing or not a text.
    static std::optional<std::string> textForKey(const platform::Value& answer, const char* key);

protected:
    NUV_FeedbackInfoData() = default;
};
