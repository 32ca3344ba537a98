/*
 * Asks for the count of one identifier and type; identifier keeps the sender's form and is
 * converted only during packaging.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The number of pushed messages of one type (1000, 7004).
class NUV_MsgServicePushCountReq : public NUV_BaseReq {
    APP_OBJECT(NUV_MsgServicePushCountReq, NUV_BaseReq)
public:
    std::string typeCode;
    std::string identifier;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_MsgServicePushCountReq() = default;
    void init();
};
