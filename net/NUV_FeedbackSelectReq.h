/*
 * Needs only the device and app ids from its sender, set before the body is packaged; init
 * supplies the numbers and the path.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The feedback the device sent and its answers (5, 12).
class NUV_FeedbackSelectReq : public NUV_BaseReq {
    APP_OBJECT(NUV_FeedbackSelectReq, NUV_BaseReq)
public:
    std::string device_id;
    std::string appid;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_FeedbackSelectReq() = default;
    void init();
};
