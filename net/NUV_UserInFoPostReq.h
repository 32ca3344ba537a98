/*
 * Holds the fields of a user update until the body is packed. Unset texts stay empty and an unset
 * id stays 0, and both are still handed to the JSON writer.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Updates the user information of one user (5, 16).
class NUV_UserInFoPostReq : public NUV_BaseReq {
    APP_OBJECT(NUV_UserInFoPostReq, NUV_BaseReq)
public:
    std::string name;
    std::string fundId;
    int64_t userId = 0;
    std::string mobileId;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_UserInFoPostReq() = default;
    void init();
};
