/*
 * Holds one feedback text with the device and contact details that go with it, set by the sender
 * before packaging. The body's keys equal the field names, the capitals of QQ_number included.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Sends a piece of user feedback with the device's description (5, 13).
class NUV_FeedbackAddReq : public NUV_BaseReq {
    APP_OBJECT(NUV_FeedbackAddReq, NUV_BaseReq)
public:
    std::string feedback;
    std::string device_id;
    std::string appid;
    std::string phone_model;
    std::string os_type;
    std::string os_version;
    std::string app_type;
    std::string app_version;
    std::string phone_number;
    std::string QQ_number;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_FeedbackAddReq() = default;
    void init();
};
