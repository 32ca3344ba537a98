/*
 * Describes a call that needs both a type code and an identifier; both start empty, so the sender
 * fills them before starting it.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Clears the pushed messages of one type (1000, 7007).
class NUV_ClearMsgListReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ClearMsgListReq, NUV_BaseReq)
public:
    std::string typeCode;
    std::string identifier;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_ClearMsgListReq() = default;
    void init();
};
