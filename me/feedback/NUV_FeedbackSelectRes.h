#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_FeedbackInfoData;

// The feedback history of this device with the replies (5, 12).
class NUV_FeedbackSelectRes : public NUV_BaseRes {
    APP_OBJECT(NUV_FeedbackSelectRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;
    // The items in the order received; nothing when the answer carries none (no "feedback" list, an empty one, or
    // one without a single object).
    std::optional<std::vector<std::shared_ptr<NUV_FeedbackInfoData>>> feedbackArray;

    // A body that is not a JSON object leaves every field empty.
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_FeedbackSelectRes() = default;
};
