/*
 * Declares a request whose two strings start empty and must be set before it starts, because the
 * body is packed from them.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Binds a fund account to the device (5, 8).
class NUV_BindFundIdReq : public NUV_BaseReq {
    APP_OBJECT(NUV_BindFundIdReq, NUV_BaseReq)
public:
    std::string bacc;
    std::string device_id;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_BindFundIdReq() = default;
    void init();
};
