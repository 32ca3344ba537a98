#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>

class NUV_FeedbackInfoData;

// The answer to a piece of feedback (5, 13): its status and the operators' immediate reply.
class NUV_FeedbackAddRes : public NUV_BaseRes {
    APP_OBJECT(NUV_FeedbackAddRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;
    std::optional<std::string> reply_content;
    // Always a record after unpacking, with only REPLY_CONTENT set (to reply_content): the chat shows it as the
    // answer's bubble.
    std::shared_ptr<NUV_FeedbackInfoData> feedbackData;

    // A body that is not a JSON object gives a record without a reply.
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_FeedbackAddRes() = default;
};
