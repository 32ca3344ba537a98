/*
 * Declares a request that its sender fills in field by field after creating it; the values are
 * read when the JSON body is packed, so later changes would miss it.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Uploads the whole watch-list of a user to the cloud (5, 21).
class NUV_AllZiXuanToCloudReq : public NUV_BaseReq {
    APP_OBJECT(NUV_AllZiXuanToCloudReq, NUV_BaseReq)
public:
    std::string userId;
    platform::Value portfolio;
    std::string userCategory;
    std::string clientName;
    std::string clientVersion;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_AllZiXuanToCloudReq() = default;
    void init();
};
