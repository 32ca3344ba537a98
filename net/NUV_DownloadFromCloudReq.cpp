/*
 * Sets the function numbers and path of the watch-list download, then builds its JSON body from
 * the four public fields, which are read only when the body is packaged.
 */
#include "net/NUV_DownloadFromCloudReq.h"

#include "net/RequestBodies.h"

#include "net/FavorCalls.h"

void NUV_DownloadFromCloudReq::init() {
    mainFun = 5;
    slaveFun = 22;
    funUrl = FavorCalls::path("download/v1.0");
}

std::optional<std::string> NUV_DownloadFromCloudReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"userId", userId},
                                {"userCategory", userCategory},
                                {"clientName", clientName},
                                {"clientVersion", clientVersion}});
}
