/*
 * Takes a type code and two identifiers from its sender; identifier is converted when the body is
 * built, not when it is assigned.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The last message of each type (1000, 7002).
class NUV_LastMsgQueryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_LastMsgQueryReq, NUV_BaseReq)
public:
    std::string typeCode;
    std::string identifier;
    std::string tradeidentifier;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_LastMsgQueryReq() = default;
    void init();
};
