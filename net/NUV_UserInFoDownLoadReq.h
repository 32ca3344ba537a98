/*
 * Declares a query with a single input, which is read when the body is packed and so must be set
 * before that.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The user information of one user (5, 17).
class NUV_UserInFoDownLoadReq : public NUV_BaseReq {
    APP_OBJECT(NUV_UserInFoDownLoadReq, NUV_BaseReq)
public:
    // Goes out as 0 if never set.
    int64_t userId = 0;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_UserInFoDownLoadReq() = default;
    void init();
};
