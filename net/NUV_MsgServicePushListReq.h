/*
 * Has the fields of the push count request plus start and num, both held as text; the sender sets
 * them before the body is packaged.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// A page of pushed messages of one type (1000, 7003).
class NUV_MsgServicePushListReq : public NUV_BaseReq {
    APP_OBJECT(NUV_MsgServicePushListReq, NUV_BaseReq)
public:
    std::string typeCode;
    std::string identifier;
    std::string start;
    std::string num;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_MsgServicePushListReq() = default;
    void init();
};
