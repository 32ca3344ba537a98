#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Uploads the user's avatar (5, 18) as multipart form data to the avatar address.
class NUV_UserHeadImagePostReq : public NUV_BaseReq {
    APP_OBJECT(NUV_UserHeadImagePostReq, NUV_BaseReq)
public:
    int64_t userId = 0;
    platform::Data avatar;
    static constexpr const char* kBoundary = "0xABC";
    std::optional<platform::Data> packageBodyToDataWithVersion(int64_t) override;

protected:
    NUV_UserHeadImagePostReq() = default;
    void init();
};
