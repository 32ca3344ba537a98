/*
 * Selects messages by identifier, type, time and num, which the sender sets before the body is
 * packaged.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The messages of one type before a time (3, 6104).
class NUV_MessageContentQueryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_MessageContentQueryReq, NUV_BaseReq)
public:
    std::string typeCode;
    std::string time;
    // A number here, where NUV_MsgServicePushListReq holds its num as text.
    int64_t num = 0;
    std::string identifier;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_MessageContentQueryReq() = default;
    void init();
};
