/*
 * Declares a query with one input, user_id, which is read when the body is packed.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The account information of a user (5, 26).
class Tav_ThirdQueryReq : public NUV_BaseReq {
    APP_OBJECT(Tav_ThirdQueryReq, NUV_BaseReq)
public:
    // A text here, so it is written to the JSON as a string.
    std::string user_id;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    Tav_ThirdQueryReq() = default;
    void init();
};
