/*
 * Declares a sign-in that needs only the account id and ftype, both read when the body is packed.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Sign-in with a third-party account (5, 23).
class Tav_ThirdLoginReq : public NUV_BaseReq {
    APP_OBJECT(Tav_ThirdLoginReq, NUV_BaseReq)
public:
    std::string acc_id;
    std::string ftype;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    Tav_ThirdLoginReq() = default;
    void init();
};
