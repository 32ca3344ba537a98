/*
 * The sender fills the four strings before packaging; they go into the JSON body under their own
 * names, whatever version is passed in.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Downloads the whole cloud watch-list of a user (5, 22).
class NUV_DownloadFromCloudReq : public NUV_BaseReq {
    APP_OBJECT(NUV_DownloadFromCloudReq, NUV_BaseReq)
public:
    std::string userId;
    std::string userCategory;
    std::string clientName;
    std::string clientVersion;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_DownloadFromCloudReq() = default;
    void init();
};
