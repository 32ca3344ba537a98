/*
 * Holds the texts of an alert query. They start empty and are read when the body is packed, so set
 * them before then.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The price alert orders of the user (3, 6101).
class NUV_WarnQueryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_WarnQueryReq, NUV_BaseReq)
public:
    std::string orderId;
    std::string serviceId;
    std::string identifierType;
    std::string identifier;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_WarnQueryReq() = default;
    void init();
};
